#include "app/commands/ReportCommands.h"

#include "app/ScratchFiles.h"
#include "app/Templates.h"
#include "documents/RegisterPrint.h"
#include "documents/StatisticalForm.h"
#include "households/ParcelCriteria.h"
#include "households/ParcelList.h"
#include "households/RegisterCheck.h"
#include "register/Navigation.h"
#include "reports/ConditionList.h"
#include "reports/PaidList.h"
#include "reports/ParcelListReport.h"
#include "reports/PropertyDocuments.h"
#include "reports/RegisterCheckReport.h"
#include "reports/RegisterIndex.h"
#include "reports/Repertory.h"
#include "reports/TotalsReport.h"

#include <QDir>
#include <QFileInfo>

namespace {

CommandOutcome written(const CommandOutcome& result, const QString& title, const QString& what) {
    if (!result.done)
        return CommandOutcome::failure(UserMessage::box(MessageKind::Error, title, result.message.text));
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, title,
                         QStringLiteral("%1: %2").arg(what, QDir::toNativeSeparators(result.file))),
        result.file);
}

// A template the user may edit lives in the data folder; a register made without the windows may
// not have it yet, so it is written out as the start-up would.
void ensureDataTemplate(const QString& file) {
    for (const Templates::Entry& e : Templates::entries()) {
        if (e.file == file && !QFileInfo::exists(Templates::pathOf(e)))
            ScratchFiles::ExtractResource(e.resource, Templates::pathOf(e));
    }
}

} // namespace

CommandOutcome ReportCommands::parcelList(const CommandRequest& request, const CommandProgress& progress) {
    ParcelCriteria criteria;
    const QString locality = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    if (!locality.isEmpty())
        criteria.localit = locality;
    const QList<ParcelListRow> shown =
        ParcelList::shown(ParcelList::build(*request.db, request.year, progress), criteria);
    return written(ParcelListReport::write(shown, request.open), QStringLiteral("Listare Tabel"),
                   QStringLiteral("Lista parcelelor pe anul %1 (%2 parcele)").arg(request.year).arg(shown.size()));
}

CommandOutcome ReportCommands::registerIndex(const CommandRequest& request, const CommandProgress&) {
    const QString title = QStringLiteral("Opis");
    bool typeOk = false;
    bool volumeOk = false;
    const VolumeKey volume{request.option(QStringLiteral("localitate")).trimmed().toUpper(),
                           request.option(QStringLiteral("tip")).toLongLong(&typeOk),
                           request.option(QStringLiteral("volum")).toLongLong(&volumeOk)};
    const QString order = request.option(QStringLiteral("ordine"), QStringLiteral("pozitie"));
    if (!typeOk || !volumeOk || (order != QLatin1String("pozitie") && order != QLatin1String("nume")))
        return CommandOutcome::badChoices(
            UserMessage::box(MessageKind::Error, title,
                             QStringLiteral("--tip si --volum cer numere, --ordine este \"pozitie\" sau \"nume\".")));
    const QList<PositionRow> positions = Navigation::positions(*request.db, volume);
    if (positions.isEmpty())
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Volumul %1 al localitatii %2, tipul %3, nu are pozitii.\rVerificati localitatea, tipul si "
                           "volumul.")
                .arg(volume.volum)
                .arg(volume.localit)
                .arg(volume.tipra)));
    ensureDataTemplate(QStringLiteral("ModelOpis.xlsx"));
    return written(RegisterIndex::write(positions,
                                        order == QLatin1String("nume") ? RegisterIndex::Order::ByName
                                                                       : RegisterIndex::Order::ByPosition,
                                        QString(), request.open),
                   title, QStringLiteral("Opisul volumului %1 (%2 pozitii)").arg(volume.volum).arg(positions.size()));
}

CommandOutcome ReportCommands::registerCheck(const CommandRequest& request, const CommandProgress& progress) {
    const QString title = QStringLiteral("Verificare registru");
    CheckSelection selection;
    selection.localit = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    bool ok = true;
    for (const auto& [name, value] :
         {std::pair{QStringLiteral("tip"), &selection.tipra}, std::pair{QStringLiteral("volum"), &selection.volum}}) {
        const QString typed = request.option(name).trimmed();
        if (!typed.isEmpty()) {
            bool number = false;
            *value = typed.toLongLong(&number);
            ok = ok && number && *value > 0;
        }
    }
    const QString typedTarget = request.option(QStringLiteral("to")).trimmed();
    if (!ok || typedTarget.isEmpty())
        return CommandOutcome::badChoices(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral(
                "--tip si --volum cer numere mai mari ca 0, iar --to numele registrului de calcul (.xlsx).")));
    const QString target = QFileInfo(typedTarget).absoluteFilePath();
    const QList<CheckFinding> findings =
        RegisterCheck::run(*request.db, request.year, selection, [&](int done, int total) {
            if (progress)
                progress(title, done, total);
        });
    const CommandOutcome written =
        RegisterCheckReport::write(findings, RegisterCheck::heading(request.year, selection), target, false);
    if (!written.done)
        return written;
    const QString where = QDir::toNativeSeparators(written.file);
    if (findings.isEmpty())
        return CommandOutcome::success(
            UserMessage::box(MessageKind::Information, title,
                             QStringLiteral("Nicio constatare (%1). Lista goala: %2")
                                 .arg(RegisterCheck::heading(request.year, selection), where)),
            written.file);
    CommandOutcome found = CommandOutcome::refused(UserMessage::box(
        MessageKind::Warning, title,
        QStringLiteral("Constatari gasite: %1 (%2), scrise in %3. Corectati pozitiile din lista si verificati din nou.")
            .arg(findings.size())
            .arg(RegisterCheck::heading(request.year, selection), where)));
    found.file = written.file;
    return found;
}

CommandOutcome ReportCommands::totals(const CommandRequest& request, const CommandProgress& progress) {
    TotalsSelection selection;
    const QString locality = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    if (!locality.isEmpty())
        selection.localit = locality;
    const QString typed = request.option(QStringLiteral("tip")).trimmed();
    if (!typed.isEmpty()) {
        bool number = false;
        const int tipra = typed.toInt(&number);
        if (!number || tipra < 1 || tipra > 4)
            return CommandOutcome::badChoices(
                UserMessage::box(MessageKind::Error, TotalsReport::Title,
                                 QStringLiteral("--tip cere tipul registrului: 1, 2, 3 sau 4.")));
        selection.tipra = tipra;
    }
    const QString target = request.option(QStringLiteral("to")).trimmed();
    return TotalsReport::ComputeTotals(*request.db, request.year, selection,
                                       target.isEmpty() ? QString() : QFileInfo(target).absoluteFilePath(),
                                       request.open, progress);
}

CommandOutcome ReportCommands::statisticalForm(const CommandRequest& request, const CommandProgress& progress) {
    const QString target = request.option(QStringLiteral("to")).trimmed();
    return StatisticalForm::WriteStatisticalForm(*request.db, request.year,
                                                 target.isEmpty() ? QString() : QFileInfo(target).absoluteFilePath(),
                                                 request.open, progress);
}

CommandOutcome ReportCommands::registerPrint(const CommandRequest& request, const CommandProgress& progress) {
    const QString title = QStringLiteral("Listare Registru Agricol");
    RegisterPrintChoices choices;
    choices.localit = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    choices.year = request.year;
    choices.twoPages = request.options.contains(QStringLiteral("two-pages"));
    bool ok = true;
    const auto number = [&ok, &request](const char* name, qint64 fallback) {
        const QString typed = request.option(QString::fromLatin1(name)).trimmed();
        if (typed.isEmpty())
            return fallback;
        bool isNumber = false;
        const qint64 v = typed.toLongLong(&isNumber);
        ok = ok && isNumber;
        return v;
    };
    choices.tipra = number("tip", 0);
    choices.volum = number("volum", 0);
    choices.poz = number("pozitie", 0);
    choices.toPoz = number("to-position", 0);
    choices.alonja = int(number("alonja", 15));
    const QString target = request.option(QStringLiteral("to")).trimmed();
    if (!ok || target.isEmpty())
        return CommandOutcome::badChoices(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("--tip, --volum, --pozitie, --to-position si --alonja cer numere, iar --to numele "
                           "documentului (.rtf).")));
    // The register's own alonja template, as the start-up writes it.
    ensureDataTemplate(QStringLiteral("Alonja.xlsx"));
    CommandOutcome outcome =
        RegisterPrint::PrintPosition(*request.db, choices, QFileInfo(target).absoluteFilePath(), false,
                                     [&progress](const QString& stage, int done, int total) {
                                         if (progress)
                                             progress(stage, done, total);
                                     });
    if (!outcome.done && outcome.message.isHint())
        outcome.message =
            UserMessage::box(MessageKind::Error, title,
                             QStringLiteral("%1 (localitatea %2, tipul %3, volumul %4, pozitia %5%6)")
                                 .arg(outcome.message.text, choices.localit)
                                 .arg(choices.tipra)
                                 .arg(choices.volum)
                                 .arg(choices.poz)
                                 .arg(choices.toPoz > 0 ? QStringLiteral(" - %1").arg(choices.toPoz) : QString()));
    outcome.lines.clear();
    return outcome;
}

namespace {

// The file a report is saved to: the one "to" names, or none (the next report name).
QString targetOf(const CommandRequest& request) {
    const QString target = request.option(QStringLiteral("to")).trimmed();
    return target.isEmpty() ? QString() : QFileInfo(target).absoluteFilePath();
}

} // namespace

CommandOutcome ReportCommands::conditionList(const CommandRequest& request, const CommandProgress& progress) {
    ConditionListChoices choices;
    choices.all = !request.options.contains(QStringLiteral("any"));
    choices.localit = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    const QString typed = request.option(QStringLiteral("tip")).trimmed();
    if (!typed.isEmpty()) {
        bool number = false;
        choices.tipra = typed.toInt(&number);
        if (!number || choices.tipra < 1 || choices.tipra > 4)
            return CommandOutcome::badChoices(
                UserMessage::box(MessageKind::Error, ConditionList::Title,
                                 QStringLiteral("--tip cere tipul registrului: 1, 2, 3 sau 4.")));
    }
    for (const QString& text :
         request.option(QStringLiteral("condition")).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString error;
        const std::optional<ListCondition> c = ConditionList::parse(text, error);
        if (!c)
            return CommandOutcome::badChoices(UserMessage::box(MessageKind::Error, ConditionList::Title, error));
        choices.conditions << *c;
    }
    CommandOutcome outcome =
        ConditionList::WriteList(*request.db, request.year, choices, targetOf(request), request.open, progress);
    // The window's hints are said in a box here, with what to give instead.
    if (!outcome.done && outcome.message.isHint())
        return CommandOutcome::badChoices(
            UserMessage::box(MessageKind::Error, ConditionList::Title,
                             outcome.message.text + QStringLiteral("\rDati intre 1 si 1000 de conditii cu --condition "
                                                                   "CAPITOL:RAND:COLOANA:MINIM:MAXIM.")));
    return outcome;
}

CommandOutcome ReportCommands::repertory(const CommandRequest& request, const CommandProgress& progress) {
    return Repertory::MakeRepertory(*request.db, targetOf(request), request.open, progress);
}

CommandOutcome ReportCommands::paidList(const CommandRequest& request, const CommandProgress& progress) {
    return PaidList::WritePaidList(*request.db, request.year, targetOf(request), request.open, progress);
}

CommandOutcome ReportCommands::propertyDocuments(const CommandRequest& request, const CommandProgress& progress) {
    return PropertyDocuments::WritePropertyDocuments(*request.db, request.year, targetOf(request), request.open,
                                                     progress);
}
