#pragma once

#include "households/MemberRow.h"
#include "register/PositionRow.h"
#include "reports/TemplateList.h"

#include <QList>

// The member list of a position ("RapC1.xlsx" of the data folder): the chapter-1 rows of the
// year as the members grid shows them, under the position's locality, type, volume and number.
class MemberList {
public:
    static CommandOutcome write(const PositionRow& position, const QList<MemberRow>& members, bool open = true,
                                const Ask& ask = {});
};
