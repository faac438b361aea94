#include "editor/ui/RecalcCommand.h"

#include "app/ActionLog.h"
#include "app/MainRules.h"
#include "app/ui/Present.h"
#include "editor/BulkRecalc.h"
#include "editor/RecalcSelection.h"
#include "editor/ui/RecordPage.h"
#include "editor/ui/TRecalcSelect.h"
#include "store/Database.h"

void RecalcButClick(QWidget* parent, Database& db, RecordHost& host, const PositionRow& current, int year) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Recalculare"))) {
        Present(parent, *refusal);
        return;
    }
    TRecalcSelect dialog(db, parent);
    if (!Guarded(parent, [&] { dialog.FillLists(); }))
        return;
    // Proposed: the current position alone.
    TRecalcSelect::SelectComboText(dialog.Localit, current.volume.localit);
    TRecalcSelect::SelectComboText(dialog.Tip, QString::number(current.volume.tipra));
    TRecalcSelect::SelectComboText(dialog.Volum, QString::number(current.volume.volum));
    TRecalcSelect::SelectComboText(dialog.Poz, QString::number(current.poz));
    if (!dialog.ShowRecalcDialog())
        return;

    const RecalcSelection selection = dialog.selection();
    const BulkRecalc::Chapters chapters = dialog.chapters();
    QList<qint64> idids;
    if (!Guarded(parent, [&] { idids = selection.idids(db); }))
        return;
    const int n = static_cast<int>(idids.size());
    if (n == 0) {
        Present(parent, UserMessage::box(MessageKind::Error, QStringLiteral("Recalculare Cap.2a) si 3"),
                                         QStringLiteral("Nu exista nicio gospodarie cu aceste conditii!")));
        return;
    }
    const QString chaptersText = RecalcSelection::chaptersText(chapters);
    if (n > 1 &&
        !AskMesaj(UserMessage::box(MessageKind::Confirmation, QStringLiteral("Recalculare ") + chaptersText,
                                   QStringLiteral("Exista %1 gospodarii cu aceste conditii.\rLe recalculam ?").arg(n))))
        return;

    std::optional<UserMessage> failure;
    {
        const BusySpell busy(&host, n);
        failure = CommandError::run([&] {
            // The log line goes with the run: a run undone by an error leaves no trace of a change.
            Database::Transaction transaction(db);
            ActionLog::WriteLog(db, selection.logText(chapters));
            BulkRecalc::run(db, idids, year, chapters, [&busy] { busy.step(); });
            transaction.commit();
        });
    }
    // The window takes input again before the message shows.
    if (failure) {
        Present(parent, *failure);
        return;
    }
    Present(parent, UserMessage::box(MessageKind::Information, QStringLiteral("Recalculare Cap.2a) si Cap.3"),
                                     QStringLiteral("Recalcularea s-a incheiat cu succes!")));
}
