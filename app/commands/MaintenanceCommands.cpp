#include "app/commands/MaintenanceCommands.h"

#include "app/AppState.h"
#include "maintenance/CopyYear.h"
#include "maintenance/MergeBackup.h"

#include "store/Database.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFileInfo>

namespace {

UserMessage wrong(const QString& title, const QString& text) {
    return UserMessage::box(MessageKind::Error, title, text);
}

// A whole number typed for an option; empty when the option was not given.
bool numberOption(const CommandRequest& request, const QString& name, std::optional<int>& value) {
    const QString typed = request.option(name).trimmed();
    if (typed.isEmpty())
        return true;
    bool ok = false;
    value = typed.toInt(&ok);
    return ok;
}

// The register of the data folder, opened once the command's rules let it run.
std::unique_ptr<Database> openRegister(const QString& title, CommandOutcome& refusal) {
    const QString dataDir = AppState::current().DataDir;
    if (!TableCreator::isCompleteRegister(dataDir)) {
        refusal = CommandOutcome::failure(wrong(
            title,
            QStringLiteral("In %1 nu exista o baza de date Velmora completa.").arg(QDir::toNativeSeparators(dataDir))));
        return nullptr;
    }
    return std::make_unique<Database>(dataDir);
}

} // namespace

CommandOutcome MaintenanceCommands::copyYear(const CommandRequest& request, const CommandProgress& progress) {
    const QString title = QStringLiteral("Copiere An");
    CopyYear::Choice choice;
    bool fromOk = false;
    bool toOk = false;
    choice.fromYear = request.option(QStringLiteral("from")).toInt(&fromOk);
    choice.toYear = request.option(QStringLiteral("to")).toInt(&toOk);
    if (!fromOk || !toOk || !numberOption(request, QStringLiteral("tip"), choice.tipra) ||
        !numberOption(request, QStringLiteral("volum"), choice.volum) ||
        !numberOption(request, QStringLiteral("pozitie"), choice.poz))
        return CommandOutcome::badChoices(
            wrong(title, QStringLiteral("--from, --to, --tip, --volum si --pozitie cer numere.")));
    const QString locality = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    if (!locality.isEmpty())
        choice.localit = locality;
    const QString chapters = request.option(QStringLiteral("chapters")).trimmed();
    if (chapters.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        for (const CopyYear::Chapter& c : CopyYear::chapters())
            choice.chapters << c.name;
    } else {
        choice.chapters = chapters.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    CommandOutcome refusal;
    const std::unique_ptr<Database> db = openRegister(title, refusal);
    if (!db)
        return refusal;
    return CopyYear::run(*db, choice, progress);
}

CommandOutcome MaintenanceCommands::merge(const CommandRequest& request, const CommandProgress& progress) {
    const QString archive = QFileInfo(request.option(QStringLiteral("from"))).absoluteFilePath();
    CommandOutcome refusal;
    const std::unique_ptr<Database> db = openRegister(MergeBackup::Title, refusal);
    if (!db)
        return refusal;
    std::unique_ptr<MergeBackup::Source> source;
    if (CommandOutcome chosen = MergeBackup::ChooseBackup(archive, source, progress); !chosen.done)
        return chosen;
    // No questions on the command line: the positions are added, and those present in both are
    // replaced only when asked for.
    const bool replace = request.options.contains(QStringLiteral("replace"));
    int asked = 0;
    const Ask answer = [&](const UserMessage&) { return ++asked == 1 || replace; };
    CommandOutcome merged = MergeBackup::merge(*db, *source, answer, nullptr, progress);
    if (merged.done)
        merged.message.title = MergeBackup::Title;
    return merged;
}
