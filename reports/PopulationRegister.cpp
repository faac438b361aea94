#include "reports/PopulationRegister.h"

#include "reports/ReportRows.h"
#include "store/Database.h"

#include <algorithm>

const QString PopulationRegister::Title = QStringLiteral("Evidenta populatiei");
const QString PopulationRegister::Any = QStringLiteral("* indiferent *");

bool PopulationChoices::hasLowerBound() const {
    return from.isValid() && QDate(1899, 12, 30).daysTo(from) > 10;
}

const QStringList& PopulationRegister::Sexes() {
    static const QStringList list{Any, QStringLiteral("masculin"), QStringLiteral("feminin")};
    return list;
}

const QStringList& PopulationRegister::columns() {
    static const QStringList list{"LOCALIT", "NUMEP", "CNP",   "DATAN",  "POZ",   "VOLUM",
                                  "STRADA1", "NR1",   "BLOC1", "SCARA1", "ETAJ1", "APART1"};
    return list;
}

QStringList PopulationRegister::localities(Database& db) {
    QStringList list;
    Cursor c = db.query(QStringLiteral("SELECT DISTINCT LOCALIT FROM VOLUME WHERE TIPRA = 1 AND LOCALIT <> '' "
                                       "ORDER BY LOCALIT"));
    while (c.next())
        list << c.text("LOCALIT");
    return list;
}

QList<QVariantList> PopulationRegister::rows(Database& db, int year, const PopulationChoices& choices) {
    QString sql = QStringLiteral(
        "SELECT V.LOCALIT, C.NUME, C.INIT, C.PRENUME, C.CNP, C.DATAN, I.POZ, V.VOLUM, I.STRADA1, I.NR1, I.BLOC1, "
        "I.SCARA1, I.ETAJ1, I.APART1 FROM CAP1 C JOIN IDENTIFICARE I ON C.IDID = I.IDID "
        "JOIN VOLUME V ON I.IDVOL = V.IDVOL "
        "WHERE COALESCE(C.DECEDAT, '') <> 'DA' AND C.ANUL = ? AND V.TIPRA = 1 AND COALESCE(I.ANULAT, '') <> 'DA'");
    QVariantList params{year};
    if (!choices.localit.isEmpty()) {
        sql += QStringLiteral(" AND V.LOCALIT = ?");
        params << choices.localit;
    }
    if (choices.sex == 1 || choices.sex == 2) {
        sql += QStringLiteral(" AND C.CODSEX = ?");
        params << QString::number(choices.sex);
    }
    // The first days of the date scale stand for "no lower bound", so the scale's zero date is listed.
    if (choices.hasLowerBound()) {
        sql += QStringLiteral(" AND C.DATAN >= ?");
        params << choices.from.toString(Qt::ISODate);
    }
    sql += QStringLiteral(" AND C.DATAN <= ?");
    params << choices.to.toString(Qt::ISODate);
    sql += QStringLiteral(" ORDER BY C.IDID, C.RAND");
    QList<QVariantList> list;
    Cursor c = db.query(sql, params);
    while (c.next()) {
        const QString name = c.text("NUME").trimmed() + QLatin1Char(' ') + c.text("INIT").trimmed() +
                             QStringLiteral(". ") + c.text("PRENUME").trimmed();
        const QDate born = c.date("DATAN");
        list << QVariantList{
            c.text("LOCALIT"), name,
            c.text("CNP"),     born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            c.integer("POZ"),  c.integer("VOLUM"),
            c.text("STRADA1"), c.text("NR1"),
            c.text("BLOC1"),   c.text("SCARA1"),
            c.text("ETAJ1"),   c.text("APART1")};
    }
    std::stable_sort(list.begin(), list.end(), [](const QVariantList& a, const QVariantList& b) {
        const int byPlace = QString::compare(a.at(0).toString(), b.at(0).toString());
        return byPlace != 0 ? byPlace < 0 : a.at(1).toString() < b.at(1).toString();
    });
    return list;
}

CommandOutcome PopulationRegister::WritePopulationList(Database& db, int year, const PopulationChoices& choices,
                                                       const QString& target, bool open) {
    ListReportRows records(columns(), rows(db, year, choices));
    const QString format = QStringLiteral("dd.MM.yyyy");
    const ListWorkbook::Markers markers{
        {QStringLiteral("#Localitatea"), choices.localit.isEmpty() ? Any : choices.localit},
        {QStringLiteral("#Sex"), Sexes().value(choices.sex, Any)},
        {QStringLiteral("#DataNasterii"),
         choices.from.toString(format) + QStringLiteral(" - ") + choices.to.toString(format)}};
    return ListWorkbook::write(QStringLiteral("EviPop"), ListWorkbook::Place::DataFolder, Title, markers, records,
                               target, open);
}
