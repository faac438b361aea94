#include "reports/MemberList.h"

#include "app/AppState.h"
#include "reports/ReportRows.h"

CommandOutcome MemberList::write(const PositionRow& position, const QList<MemberRow>& members, bool open,
                                 const Ask& ask) {
    QList<QVariantList> rows;
    for (const MemberRow& m : members)
        rows << QVariantList{m.rand, m.numeAf(), m.cnp, m.codsex, m.denum, m.cod, m.datan, m.decedat};
    ListReportRows records({"RAND", "NUMEAF", "CNP", "CODSEX", "DENUM", "COD", "DATANAF", "DECEDAT"}, rows);
    return TemplateList::write(AppState::current().DataDir + QStringLiteral("/RapC1.xlsx"),
                               QStringLiteral("Componenta gospodariei"), TemplateList::positionMarkers(position),
                               records, open, ask);
}
