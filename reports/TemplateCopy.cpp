#include "reports/TemplateCopy.h"

#include "app/ScratchFiles.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QDir>
#include <QFile>

std::optional<UserMessage> TemplateCopy::open(TExportXLSModel& model, const QString& stem, const QString& title,
                                              const QString& unwritable) {
    const QString copy = ScratchFiles::UniqueTempFile(stem, QStringLiteral(".xlsx"));
    const QString name = stem + QStringLiteral(".xlsx");
    if (copy.isEmpty() || !ScratchFiles::ExtractResource(QStringLiteral(":/templates/") + name, copy)) {
        const QString shown = QDir::toNativeSeparators(copy.isEmpty() ? name : copy);
        return UserMessage::box(MessageKind::Error, title,
                                unwritable.isEmpty()
                                    ? QStringLiteral("Nu pot scrie modelul \"%1\" in folderul temporar (%2).\r"
                                                     "Verificati ca folderul poate fi scris si incercati din nou.")
                                          .arg(name, shown)
                                    : unwritable.arg(shown));
    }
    const bool opened = model.OpenTemplate(copy);
    QFile::remove(copy);
    if (!opened)
        return UserMessage::box(MessageKind::Error, title,
                                QStringLiteral("Nu pot deschide modelul \"%1\".\r%2").arg(name, model.errorString()));
    ReportTitle::Fill(model);
    return std::nullopt;
}
