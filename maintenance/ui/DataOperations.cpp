#include "maintenance/ui/DataOperations.h"

#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "maintenance/CopyYear.h"
#include "maintenance/MergeBackup.h"
#include "maintenance/ui/TMutaAnF.h"

void DataOperations::AddSaveBClick(Database& db, QWidget* parent) {
    const QString archive = Pickers::openFileName(parent, QStringLiteral("Indicati salvarea de preluat"),
                                                  QStringLiteral("Salvare Velmora (*.vm1)"));
    if (archive.isEmpty())
        return;
    TContor::instance()->setText(QStringLiteral("Verific datele de importat..."));
    ShowProgress();
    std::unique_ptr<MergeBackup::Source> source;
    CommandOutcome outcome;
    const auto failure = CommandError::run([&] {
        outcome = MergeBackup::ChooseBackup(archive, source, &TContor::showStage);
        if (outcome.done) {
            // The progress window goes while a question is asked and comes back for the work.
            outcome = MergeBackup::merge(
                db, *source,
                [](const UserMessage& q) {
                    HideProgress();
                    return AskMesaj(q);
                },
                nullptr,
                [](const QString& stage, int done, int total) {
                    ShowProgress();
                    TContor::showStage(stage, done, total);
                });
        }
    });
    HideProgress();
    Present(parent, failure ? *failure : outcome.message);
}

void DataOperations::CopiedateledepeunAnpealtan1Click(Database& db, TMutaAnF& window) {
    if (!window.Run())
        return;
    const CopyYear::Choice choice = window.choice();
    const QString source = QString::number(choice.fromYear);
    const QString target = QString::number(choice.toYear);
    if (Mesaj(QStringLiteral("Copiere An"),
              QStringLiteral("Atentie!! Datele din Anul ") + target +
                  QStringLiteral(" se pierd!\rDoriti sa copiati "
                                 "datele din anul ") +
                  source + QStringLiteral(" in anul ") + target + QStringLiteral("?"),
              MesajDa | MesajNu, MesajWarning) != MesajResultDa)
        return;
    TContor::instance()->setText(QStringLiteral("Copii datele in ") + target);
    ShowProgress();
    CommandOutcome outcome;
    const auto failure = CommandError::run([&] { outcome = CopyYear::run(db, choice, &TContor::showStage); });
    HideProgress();
    Present(window.parentWidget(), failure ? *failure : outcome.message);
}

void DataOperations::Copie04pe05Click(Database& db, QWidget* parent, int year) {
    if (Mesaj(QStringLiteral("Copie Cap.2a) Rand 04 pe 05"),
              QStringLiteral("Doriti sa treceti toata via pe rod pe anul %1 ?").arg(year), MesajDa | MesajNu,
              MesajQuestion) != MesajResultDa)
        return;
    CommandOutcome outcome;
    if (Guarded(parent, [&] { outcome = CopyYear::CopyVineToBearing(db, year); }))
        Present(parent, outcome.message);
}
