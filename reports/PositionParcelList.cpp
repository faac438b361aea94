#include "reports/PositionParcelList.h"

#include "app/AppState.h"
#include "reports/ReportRows.h"

CommandOutcome PositionParcelList::write(const PositionRow& position, const QStringList& columns,
                                         const QList<QVariantList>& rows, bool open, const Ask& ask) {
    ListReportRows records(columns, rows);
    return TemplateList::write(AppState::current().DataDir + QStringLiteral("/RapC2b.xlsx"), QStringLiteral("Tiparire"),
                               TemplateList::positionMarkers(position), records, open, ask);
}
