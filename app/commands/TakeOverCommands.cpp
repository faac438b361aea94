#include "app/commands/TakeOverCommands.h"

#include "import/CorvenaParcels.h"
#include "import/TakeOver.h"
#include "register/RegisterPeriod.h"

#include <QFileInfo>

CommandOutcome TakeOverCommands::previous(const CommandRequest& request, const CommandProgress& progress) {
    bool orderOk = false;
    bool positionsOk = false;
    const int order = request.option(QStringLiteral("order")).trimmed().toInt(&orderOk);
    const int positions = request.option(QStringLiteral("positions")).trimmed().toInt(&positionsOk);
    if (!orderOk || (order != 0 && order != 1))
        return CommandOutcome::badChoices(
            UserMessage::box(MessageKind::Error, TakeOver::Title, QStringLiteral("--order cere 0 sau 1.")));
    if (!positionsOk || positions > TakeOver::MaxPositions)
        return CommandOutcome::badChoices(UserMessage::box(
            MessageKind::Error, TakeOver::Title, QStringLiteral("--positions cere un numar de la 25 la 999.")));
    if (positions < TakeOver::MinPositions)
        return CommandOutcome::badChoices(UserMessage::box(
            MessageKind::Error, TakeOver::Title, QStringLiteral("Sunt prea putine pozitii intr-un registru!")));
    TakeOverHooks hooks;
    hooks.ask = [](const UserMessage&) { return true; };
    hooks.chooseOrder = [order]() -> std::optional<int> { return order; };
    hooks.defineVolume = [positions](const VolumeQuestion&) { return VolumeAnswer{false, positions, true}; };
    hooks.progress = progress;
    const QString folder = QFileInfo(request.option(QStringLiteral("from"))).absoluteFilePath();
    const int year = request.year > 0 ? request.year : RegisterPeriod::FirstYear;
    return TakeOver::StartByHand(*request.db, folder, year, hooks);
}

CommandOutcome TakeOverCommands::parcels(const CommandRequest& request, const CommandProgress& progress) {
    QString folder;
    const CommandOutcome chosen = CorvenaParcels::ChooseCorvenaFolder(
        QFileInfo(request.option(QStringLiteral("from"))).absoluteFilePath(), folder);
    if (!chosen.done)
        return chosen;
    return CorvenaParcels::ImportCorvenaParcels(*request.db, folder, progress);
}
