#include "reports/FamilySizes.h"

#include "reports/ListWorkbook.h"
#include "reports/ReportRows.h"
#include "store/Database.h"

const QString FamilySizes::Title = QStringLiteral("Centralizator Familii - Numar membri");

const QStringList& FamilySizes::columns() {
    static const QStringList list{"LOCALIT", "NRM", "NRFAM"};
    return list;
}

QList<QVariantList> FamilySizes::rows(Database& db, int year) {
    Cursor c = db.query(QStringLiteral("SELECT F.LOCALIT, F.NRM, COUNT(*) AS NRFAM FROM ("
                                       "SELECT A.IDID, B.LOCALIT, COUNT(C.IDID) AS NRM FROM IDENTIFICARE A "
                                       "JOIN VOLUME B ON A.IDVOL = B.IDVOL JOIN CAP1 C ON A.IDID = C.IDID "
                                       "WHERE C.ANUL = ? AND B.TIPRA = 1 GROUP BY A.IDID, B.LOCALIT) F "
                                       "GROUP BY F.LOCALIT, F.NRM ORDER BY F.LOCALIT, F.NRM"),
                        {year});
    QList<QVariantList> list;
    while (c.next())
        list << QVariantList{c.text("LOCALIT"), c.integer("NRM"), c.integer("NRFAM")};
    return list;
}

CommandOutcome FamilySizes::WriteFamilySizes(Database& db, int year, const QString& target, bool open) {
    ListReportRows records(columns(), rows(db, year));
    return ListWorkbook::write(QStringLiteral("NrMem"), ListWorkbook::Place::FreshInTemp, Title,
                               {{QStringLiteral("#anulx"), QStringLiteral("anul %1").arg(year)}}, records, target,
                               open);
}
