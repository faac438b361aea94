#include "import/ui/TImportXLS.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "import/ImportModel.h"
#include "import/ModelWorkbook.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kTitle = QStringLiteral("Preluare date din XLS");

} // namespace

QString TImportXLS::ChooseFile(QWidget* parent) {
    return Pickers::openFileName(parent, QStringLiteral("Indicati fisierul XLS"),
                                 QStringLiteral("Fisier XLS (*.xlsx *.xls)"));
}

bool TImportXLS::ImportDinExcel(QWidget* parent, int year) {
    const QString file = ChooseFile(parent);
    if (file.isEmpty())
        return false;
    Mesaj(kTitle,
          QStringLiteral("ATENTIE!\rMomentan importul se face pana la Cap.2b)!\rIn curand vor fi preluate si celelalte "
                         "capitole."),
          4, 0);
    if (Mesaj(kTitle,
              QStringLiteral("ATENTIE!\rSe sterg toate datele definitiv si se inlocuiesc cu cele din XLS!\r"
                             "Continuam?"),
              3, 0) != 6)
        return false;
    ShowProgress();
    const CommandOutcome outcome =
        ImportModel::prepare(file, AppState::current().DataDir, year, &TContor::showStage,
                             [parent](const UserMessage& notice) { Present(parent, notice); });
    HideProgress();
    Present(parent, outcome.done ? ImportModel::success() : outcome.message);
    return outcome.done;
}

void TImportXLS::ArataModelExcelGol(QWidget* parent) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = Pickers::saveFileName(parent, QStringLiteral("Salvati modelul Excel gol"),
                                               QStringLiteral("Fisier Excel (*.xlsx)"), QStringLiteral("xlsx"),
                                               QDir(folder).filePath(ModelWorkbook::FileName));
    if (path.isEmpty())
        return;
    QString error;
    if (!ModelWorkbook::write(path, error)) {
        Present(parent, UserMessage::box(MessageKind::Error, QStringLiteral("Model Excel"),
                                         QStringLiteral("Modelul nu poate fi scris in %1:\r%2\rAlegeti alt folder.")
                                             .arg(QDir::toNativeSeparators(path), error)));
        return;
    }
    Platform::ShellOpen(path);
}
