#include "import/ui/TakeOverWindows.h"

#include "app/CommandError.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "import/CorvenaParcels.h"
#include "import/TakeOver.h"
#include "import/ui/TPreluareMod.h"
#include "import/ui/TVolSet.h"

#include <QDir>
#include <QPointer>

namespace {

TakeOverHooks windowHooks(QWidget* parent) {
    // Made once and kept, so the volume dialog offers the last number typed.
    static QPointer<TPreluareMod> order;
    static QPointer<TVolSet> volume;
    if (!order)
        order = new TPreluareMod(parent);
    if (!volume)
        volume = new TVolSet(parent);
    TakeOverHooks hooks;
    hooks.ask = [](const UserMessage& question) { return AskMesaj(question); };
    hooks.chooseOrder = [] { return order->Choose(); };
    hooks.defineVolume = [](const VolumeQuestion& q) {
        HideProgress();
        const VolumeAnswer answer = volume->Ask(q);
        ShowProgress();
        return answer;
    };
    hooks.progress = [](const QString& text, int done, int total) {
        ShowProgress();
        TContor::showStage(text, done, total);
    };
    return hooks;
}

// Runs the take-over; a refusal or a failure is told, a finished or stopped one shows nothing more.
template <typename Fn> void runTakeOver(QWidget* parent, Fn&& work) {
    CommandOutcome outcome;
    const std::optional<UserMessage> failure = CommandError::run([&] { outcome = work(); });
    HideProgress();
    if (failure)
        Present(parent, *failure);
    else if (!outcome.done)
        Present(parent, outcome.message);
}

} // namespace

void TakeOverWindows::AtRecordWindowOpening(Database& db, QWidget* parent, int year) {
    runTakeOver(parent, [&] { return TakeOver::AtRecordWindowOpening(db, year, windowHooks(parent)); });
}

void TakeOverWindows::PreluareClick(Database& db, QWidget* parent, int year) {
    const QString chosen = Pickers::existingDirectory(parent, TakeOver::Title);
    if (chosen.isEmpty())
        return;
    runTakeOver(parent, [&] { return TakeOver::StartByHand(db, chosen, year, windowHooks(parent)); });
}

void TakeOverWindows::ImportCorvena1Click(Database& db, QWidget* parent) {
    const QString chosen = Pickers::existingDirectory(parent, QStringLiteral("Indicati CSV Corvena"), QDir::homePath());
    QString folder;
    const CommandOutcome check = CorvenaParcels::ChooseCorvenaFolder(chosen, folder);
    if (!check.done) {
        Present(parent, check.message);
        return;
    }
    CommandOutcome outcome;
    ShowProgress();
    const std::optional<UserMessage> failure = CommandError::run([&] {
        outcome = CorvenaParcels::ImportCorvenaParcels(
            db, folder, [](const QString& stage, int done, int total) { TContor::showStage(stage, done, total); });
    });
    HideProgress();
    Present(parent, failure ? *failure : outcome.message);
}
