#include "app/commands/ModelImportCommand.h"

#include "app/AppState.h"
#include "import/ImportModel.h"

#include <QDir>
#include <QFileInfo>

CommandOutcome ModelImportCommand::run(const CommandRequest& request, const CommandProgress& progress) {
    const QString file = request.option(QStringLiteral("from"));
    if (!QFileInfo(file).isFile())
        return CommandOutcome::badChoices(
            UserMessage::box(MessageKind::Error, ImportModel::OpenTitle,
                             QStringLiteral("Fisierul %1 nu exista !").arg(QDir::toNativeSeparators(file))));
    const AppState& s = AppState::current();
    QDir().mkpath(s.DataDir);
    const QString bak = request.option(QStringLiteral("bak"), s.ProgramDir + QStringLiteral("/DataBAK"));
    // The notices (an incorrect personal code) are listed; they do not stop the import.
    QStringList notices;
    CommandOutcome outcome = ImportModel::run(file, s.DataDir, bak, request.year, progress,
                                              [&notices](const UserMessage& notice) { notices << notice.text; });
    outcome.lines = notices + outcome.lines;
    return outcome;
}
