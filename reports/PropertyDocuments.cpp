#include "reports/PropertyDocuments.h"

#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "reports/TemplateCopy.h"
#include "store/Database.h"

#include <QDir>

const QString PropertyDocuments::Title = QStringLiteral("Borderou Acte de proprietate");

QString PropertyDocuments::statement() {
    // The household's name comes from the identification block of its type; the parcels citing one
    // document are summed into one row.
    return QStringLiteral(
        "SELECT A.ACT, A.NRACT, A.DATAELIB, SUM(A.SUPIN) / 10000.0 AS SUPIN, SUM(A.SUPEX) / 10000.0 AS SUPEX, "
        "B.POZ, CASE WHEN C.TIPRA = 3 THEN B.NUME3 WHEN C.TIPRA = 4 THEN B.NUME4 ELSE B.NUME1 END AS NUME, "
        "C.LOCALIT, C.TIPRA, C.VOLUM "
        "FROM CAP2B A JOIN IDENTIFICARE B ON A.IDID = B.IDID JOIN VOLUME C ON B.IDVOL = C.IDVOL "
        "WHERE A.ANUL = ? AND C.TIPRA >= 1 AND C.TIPRA <= 4 "
        "GROUP BY A.ACT, A.NRACT, A.DATAELIB, B.IDID, B.POZ, B.NUME1, B.NUME3, B.NUME4, C.LOCALIT, C.TIPRA, C.VOLUM "
        "ORDER BY C.TIPRA, C.LOCALIT, NUME, C.VOLUM, B.POZ, A.ACT, A.NRACT, A.DATAELIB");
}

CommandOutcome PropertyDocuments::WritePropertyDocuments(Database& db, int year, const QString& target, bool open,
                                                         const Progress& progress) {
    TExportXLSModel model;
    if (const auto refused =
            TemplateCopy::open(model, QStringLiteral("BordTit"), Title,
                               QStringLiteral("Nu pot accesa fisierul %1!\rStergeti-l dvs. si incercati din nou!")))
        return CommandOutcome::failure(*refused);
    const QString stage = QStringLiteral("Prelucrez...");
    if (progress)
        progress(stage, 1, 2);
    model.ReplaceCellText(QStringLiteral("[ANUL]"), QStringLiteral("Anul %1").arg(year));
    // Read into memory, so the issue date is written as a date whatever the engine returns.
    const QStringList columns{"LOCALIT", "TIPRA", "VOLUM", "POZ", "NUME", "ACT", "NRACT", "DATAELIB", "SUPIN", "SUPEX"};
    QList<QVariantList> rows;
    Cursor c = db.query(statement(), {year});
    while (c.next())
        rows << QVariantList{c.text("LOCALIT"), c.integer("TIPRA"), c.integer("VOLUM"), c.integer("POZ"),
                             c.text("NUME"),    c.text("ACT"),      c.text("NRACT"),    c.date("DATAELIB"),
                             c.number("SUPIN"), c.number("SUPEX")};
    ListReportRows records(columns, rows);
    model.FillRowsFromDataset(records);
    if (progress)
        progress(stage, 2, 2);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Borderoul nu a putut fi salvat.\rInchideti listele deschise in programul de calcul "
                           "tabelar si incercati din nou.\r") +
                model.errorString()));
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, Title,
                                                    QStringLiteral("Borderoul actelor de proprietate pe anul %1 (%2 "
                                                                   "randuri): %3")
                                                        .arg(year)
                                                        .arg(rows.size())
                                                        .arg(QDir::toNativeSeparators(model.lastReport()))),
                                   model.lastReport());
}
