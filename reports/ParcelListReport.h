#pragma once

#include "households/ParcelListRow.h"
#include "reports/TemplateList.h"

#include <QList>

// The parcel and title lists as shown (filter and order), on the built-in template "ModelParc",
// which is written afresh to a scratch file for each list and deleted afterwards.
class ParcelListReport {
public:
    static CommandOutcome write(const QList<ParcelListRow>& shown, bool open = true);
};
