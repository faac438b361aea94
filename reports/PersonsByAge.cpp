#include "reports/PersonsByAge.h"

#include "reports/ListWorkbook.h"
#include "reports/ReportRows.h"
#include "reports/RollNumber.h"
#include "store/Database.h"

#include <algorithm>

const QString PersonsByAge::Title = QStringLiteral("Lista nr.persoane dupa varsta");

const QStringList& PersonsByAge::columns() {
    static const QStringList list{"LOCALIT", "VOLUM", "POZ", "ROL", "NUME1", "NRP"};
    return list;
}

QList<QVariantList> PersonsByAge::rows(Database& db, int year, const QDate& from, const QDate& to) {
    Cursor c =
        db.query(QStringLiteral("SELECT I.IDID, I.POZ, I.NUME1, I.ROL, V.LOCALIT, V.VOLUM, COUNT(*) AS NRP "
                                "FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL JOIN CAP1 C ON I.IDID = C.IDID "
                                "WHERE V.TIPRA = 1 AND COALESCE(I.ANULAT, '') <> 'DA' AND C.ANUL = ? "
                                "AND COALESCE(C.DECEDAT, '') <> 'DA' AND C.DATAN >= ? AND C.DATAN <= ? "
                                "GROUP BY I.IDID, I.POZ, I.NUME1, I.ROL, V.LOCALIT, V.VOLUM ORDER BY I.IDID"),
                 {year, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QList<QVariantList> list;
    while (c.next())
        list << QVariantList{c.text("LOCALIT"), c.integer("VOLUM"), c.integer("POZ"),
                             c.text("ROL"),     c.text("NUME1"),    c.integer("NRP")};
    std::stable_sort(list.begin(), list.end(), [](const QVariantList& a, const QVariantList& b) {
        const int byPlace = QString::compare(a.at(0).toString(), b.at(0).toString());
        if (byPlace != 0)
            return byPlace < 0;
        return RollNumber::of(a.at(3).toString()) < RollNumber::of(b.at(3).toString());
    });
    return list;
}

CommandOutcome PersonsByAge::WriteAgeList(Database& db, int year, const QDate& from, const QDate& to,
                                          const QString& target, bool open) {
    ListReportRows records(columns(), rows(db, year, from, to));
    const QString format = QStringLiteral("dd.MM.yyyy");
    return ListWorkbook::write(
        QStringLiteral("ListaPers"), ListWorkbook::Place::KeptInTemp, Title,
        {{QStringLiteral("#nascute"), QStringLiteral("nascute in perioada ") + from.toString(format) +
                                          QStringLiteral(" - ") + to.toString(format)}},
        records, target, open);
}
