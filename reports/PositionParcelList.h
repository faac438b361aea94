#pragma once

#include "register/PositionRow.h"
#include "reports/TemplateList.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// The parcel list of a position ("RapC2b.xlsx" of the data folder): the chapter 2b rows of the
// year as the parcels grid shows them, under the position's locality, type, volume and number.
class PositionParcelList {
public:
    static CommandOutcome write(const PositionRow& position, const QStringList& columns,
                                const QList<QVariantList>& rows, bool open = true, const Ask& ask = {});
};
