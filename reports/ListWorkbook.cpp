#include "reports/ListWorkbook.h"

#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString resourceOf(const QString& stem) {
    return QStringLiteral(":/templates/%1.xlsx").arg(stem);
}

} // namespace

QString ListWorkbook::templatePath(const QString& stem, Place place) {
    const AppState& s = AppState::current();
    switch (place) {
    case Place::DataFolder:
        return s.DataDir + QLatin1Char('/') + stem + QStringLiteral(".xlsx");
    case Place::KeptInTemp:
        return s.WindowsDir + QStringLiteral("/Temp/") + stem + QStringLiteral(".xlsx");
    case Place::FreshInTemp:
        break;
    }
    return ScratchFiles::UniqueTempFile(stem, QStringLiteral(".xlsx"));
}

CommandOutcome ListWorkbook::write(const QString& stem, Place place, const QString& title, const Markers& markers,
                                   ReportRows& rows, const QString& target, bool open) {
    const QString path = templatePath(stem, place);
    const bool fresh = place == Place::FreshInTemp;
    if (path.isEmpty() ||
        ((fresh || !QFileInfo::exists(path)) &&
         !(QDir().mkpath(QFileInfo(path).path()) && ScratchFiles::ExtractResource(resourceOf(stem), path))))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Nu pot scrie modelul \"%1.xlsx\" in %2.\rVerificati ca folderul poate fi scris si ca "
                           "discul nu este plin, apoi incercati din nou.")
                .arg(stem, QDir::toNativeSeparators(QFileInfo(path).path()))));
    // A fresh copy is the list's own scratch file: gone when the list is done, whatever the outcome.
    struct Scratch {
        QString path;
        ~Scratch() {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    } scratch{fresh ? path : QString()};
    TExportXLSModel model;
    if (!model.OpenTemplate(path)) {
        const QString what = place == Place::DataFolder
                                 ? QStringLiteral("Redenumiti sau stergeti fisierul \"%1\": programul scrie la loc "
                                                  "modelul original la urmatoarea listare.")
                                 : QStringLiteral("Stergeti fisierul \"%1\": programul il scrie din nou la urmatoarea "
                                                  "listare.");
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Nu pot deschide modelul \"%1.xlsx\".\r").arg(stem) +
                what.arg(QDir::toNativeSeparators(path)) + QStringLiteral("\r") + model.errorString()));
    }
    ReportTitle::Fill(model);
    for (const auto& [marker, text] : markers)
        model.ReplaceCellText(marker, text);
    model.FillRowsFromDataset(rows);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Lista nu a putut fi salvata.\rInchideti listele deschise in programul de calcul tabelar, "
                           "verificati ca folderul poate fi scris si incercati din nou.\r") +
                model.errorString()));
    const QString file = target.isEmpty() ? model.lastReport() : target;
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, title,
                         QStringLiteral("%1: %2").arg(title, QDir::toNativeSeparators(file))),
        file);
}
