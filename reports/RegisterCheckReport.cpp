#include "reports/RegisterCheckReport.h"

#include "app/ScratchFiles.h"
#include "reports/ReportRows.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QDir>
#include <QFile>

namespace {
const QString kTitle = QStringLiteral("Verificare registru");
}

CommandOutcome RegisterCheckReport::write(const QList<CheckFinding>& findings, const QString& heading,
                                          const QString& target, bool open) {
    // A fresh copy each time, so an edited or damaged copy never shapes the list.
    const QString copy = ScratchFiles::UniqueTempFile(QStringLiteral("ModelVerif"), QStringLiteral(".xlsx"));
    if (copy.isEmpty() || !ScratchFiles::ExtractResource(QStringLiteral(":/templates/ModelVerif.xlsx"), copy))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Nu pot scrie modelul listei \"ModelVerif.xlsx\" in folderul temporar.\r%1").arg(copy)));
    TExportXLSModel model;
    if (!model.OpenTemplate(copy)) {
        QFile::remove(copy);
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Nu pot deschide modelul \"ModelVerif.xlsx\".\r%1").arg(model.errorString())));
    }
    QList<QVariantList> rows;
    rows.reserve(findings.size());
    int n = 0;
    // The texts of a finding are made here, as it is written.
    for (const CheckFinding& f : findings) {
        const CheckPosition& p = *f.position;
        rows << QVariantList{++n,        p.localit,    p.tipra,    p.volum,    p.poz,
                             p.name,     f.chapter(),  f.row(),    f.column(), RegisterCheck::kindName(f.kind),
                             f.stored(), f.expected(), f.message()};
    }
    ListReportRows records({"NRCRT", "LOCALIT", "TIPRA", "VOLUM", "POZ", "NUME", "CAP", "RAND", "COLOANA", "FEL",
                            "INREG", "CORECT", "MESAJ"},
                           rows);
    ReportTitle::Fill(model);
    model.ReplaceCellText(QStringLiteral("#SELECTIA"), heading);
    model.FillRowsFromDataset(records);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    QFile::remove(copy);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Lista nu a putut fi salvata.\rInchideti listele deschise in programul de calcul tabelar, "
                           "verificati ca folderul poate fi scris si incercati din nou.\r") +
                model.errorString()));
    return CommandOutcome::success({}, model.lastReport());
}
