#include "reports/Repertory.h"

#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "reports/TemplateCopy.h"
#include "store/Database.h"

#include <QDir>

const QString Repertory::Title = QStringLiteral("Repertoar pozitii");

QString Repertory::statement() {
    // The name and code come from the identification block of the position's type.
    return QStringLiteral("SELECT V.TIPRA, V.LOCALIT, "
                          "CASE WHEN V.TIPRA = 3 THEN I.NUME3 WHEN V.TIPRA = 4 THEN I.NUME4 ELSE I.NUME1 END AS NUME, "
                          "CASE WHEN V.TIPRA = 3 OR V.TIPRA = 4 THEN I.CUIR ELSE I.CNP1 END AS CNP, V.VOLUM, I.POZ "
                          "FROM VOLUME V JOIN IDENTIFICARE I ON I.IDVOL = V.IDVOL "
                          "WHERE COALESCE(I.ANULAT, '') <> 'DA' AND V.TIPRA >= 1 AND V.TIPRA <= 4 "
                          "ORDER BY V.TIPRA, V.LOCALIT, NUME, V.VOLUM, I.POZ");
}

CommandOutcome Repertory::MakeRepertory(Database& db, const QString& target, bool open, const Progress& progress) {
    const QString stage = QStringLiteral("Creez Repertoarul...");
    if (progress)
        progress(stage, 0, 5);
    TExportXLSModel model;
    if (const auto refused = TemplateCopy::open(model, QStringLiteral("MRep"), Title))
        return CommandOutcome::failure(*refused);
    if (progress)
        progress(stage, 1, 5);
    qsizetype written = 0;
    {
        Cursor cursor = db.query(statement());
        if (progress)
            progress(stage, 3, 5);
        CursorReportRows rows(cursor);
        written = model.FillRowsFromDataset(rows);
    }
    if (progress)
        progress(stage, 4, 5);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    if (progress)
        progress(stage, 5, 5);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Repertoarul nu a putut fi salvat.\rInchideti listele deschise in programul de calcul "
                           "tabelar si incercati din nou.\r") +
                model.errorString()));
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, Title,
                                                    QStringLiteral("Repertoarul pozitiilor (%1 pozitii): %2")
                                                        .arg(written)
                                                        .arg(QDir::toNativeSeparators(model.lastReport()))),
                                   model.lastReport());
}
