#pragma once

#include "store/Schema.h"

#include <QVariant>

// Holds a value to what its column can store, as the dBase field it is exported to would:
// a longer text is cut to the width (trailing blanks are not kept, as in a padded field),
// a date is stored as ISO text, and a number with more digits than the column has is refused.
class ValueFit {
public:
    static QVariant fit(const Column& column, const QString& table, const QVariant& value);
    static bool fitsDigits(qint64 value, int digits);
};
