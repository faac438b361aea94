#include "app/commands/PopulationCommands.h"

#include "reports/AccountingReport.h"
#include "reports/FamilySizes.h"
#include "reports/PersonsByAge.h"
#include "reports/PopulationRegister.h"
#include "reports/StreetRegister.h"

#include <QFileInfo>

namespace {

QString targetOf(const CommandRequest& request) {
    const QString typed = request.option(QStringLiteral("to")).trimmed();
    return typed.isEmpty() ? QString() : QFileInfo(typed).absoluteFilePath();
}

// A date typed as on the forms (dd.mm.yyyy) or as yyyy-mm-dd; `fallback` when nothing was typed,
// an invalid date when the text is not a date.
QDate dateOption(const CommandRequest& request, const QString& name, const QDate& fallback) {
    const QString typed = request.option(name).trimmed();
    if (typed.isEmpty())
        return fallback;
    const QDate d = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : QDate::fromString(typed, Qt::ISODate);
}

CommandOutcome badDates(const QString& title) {
    return CommandOutcome::badChoices(UserMessage::box(
        MessageKind::Error, title,
        QStringLiteral("Datele nasterii se scriu zz.ll.aaaa (de exemplu 01.01.1950), iar data de inceput nu poate fi "
                       "dupa data de sfarsit. Corectati datele si incercati din nou.")));
}

ListWorkbook::Progress progressOf(const CommandProgress& progress) {
    return [progress](const QString& stage, int done, int total) {
        if (progress)
            progress(stage, done, total);
    };
}

CommandOutcome accountingOf(AccountingReport::Variant variant, const CommandRequest& request,
                            const CommandProgress& progress) {
    return AccountingReport::WriteAccountingReport(*request.db, variant, request.year, targetOf(request), request.open,
                                                   progressOf(progress));
}

} // namespace

CommandOutcome PopulationCommands::population(const CommandRequest& request, const CommandProgress&) {
    PopulationChoices choices;
    choices.localit = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    if (choices.localit == PopulationRegister::Any.toUpper())
        choices.localit.clear();
    const QString sex = request.option(QStringLiteral("sex")).trimmed().toLower();
    if (sex == QLatin1String("masculin") || sex == QLatin1String("m") || sex == QLatin1String("1"))
        choices.sex = 1;
    else if (sex == QLatin1String("feminin") || sex == QLatin1String("f") || sex == QLatin1String("2"))
        choices.sex = 2;
    else if (!sex.isEmpty() && sex != QLatin1String("indiferent") && sex != PopulationRegister::Any)
        return CommandOutcome::badChoices(
            UserMessage::box(MessageKind::Error, PopulationRegister::Title,
                             QStringLiteral("--sex cere masculin sau feminin (fara --sex: indiferent).")));
    choices.from = dateOption(request, QStringLiteral("born-from"), choices.from);
    choices.to = dateOption(request, QStringLiteral("born-to"), choices.to);
    if (!choices.from.isValid() || !choices.to.isValid() || choices.from > choices.to)
        return badDates(PopulationRegister::Title);
    return PopulationRegister::WritePopulationList(*request.db, request.year, choices, targetOf(request), request.open);
}

CommandOutcome PopulationCommands::byAge(const CommandRequest& request, const CommandProgress&) {
    const QDate from = dateOption(request, QStringLiteral("born-from"), QDate(1900, 1, 1));
    const QDate to = dateOption(request, QStringLiteral("born-to"), QDate::currentDate());
    if (!from.isValid() || !to.isValid() || from > to)
        return badDates(PersonsByAge::Title);
    return PersonsByAge::WriteAgeList(*request.db, request.year, from, to, targetOf(request), request.open);
}

CommandOutcome PopulationCommands::families(const CommandRequest& request, const CommandProgress&) {
    return FamilySizes::WriteFamilySizes(*request.db, request.year, targetOf(request), request.open);
}

CommandOutcome PopulationCommands::streetsByHousehold(const CommandRequest& request, const CommandProgress& progress) {
    return StreetRegister::WriteStreets(*request.db, StreetRegister::Kind::ByHousehold, targetOf(request), request.open,
                                        progressOf(progress));
}

CommandOutcome PopulationCommands::streetsByStreet(const CommandRequest& request, const CommandProgress& progress) {
    return StreetRegister::WriteStreets(*request.db, StreetRegister::Kind::ByStreet, targetOf(request), request.open,
                                        progressOf(progress));
}

CommandOutcome PopulationCommands::accounting(const CommandRequest& request, const CommandProgress& progress) {
    const QString variant = request.option(QStringLiteral("variant"), QStringLiteral("cumulat")).trimmed().toLower();
    if (variant == QLatin1String("cumulat"))
        return accountingOf(AccountingReport::Variant::Cumulated, request, progress);
    if (variant == QLatin1String("terenuri"))
        return accountingOf(AccountingReport::Variant::Land, request, progress);
    if (variant == QLatin1String("constructii"))
        return accountingOf(AccountingReport::Variant::Buildings, request, progress);
    return CommandOutcome::badChoices(
        UserMessage::box(MessageKind::Error, QStringLiteral("Raport Contabilitate"),
                         QStringLiteral("--variant cere cumulat, terenuri sau constructii.")));
}

CommandOutcome PopulationCommands::accountingCumulated(const CommandRequest& request, const CommandProgress& progress) {
    return accountingOf(AccountingReport::Variant::Cumulated, request, progress);
}

CommandOutcome PopulationCommands::accountingLand(const CommandRequest& request, const CommandProgress& progress) {
    return accountingOf(AccountingReport::Variant::Land, request, progress);
}

CommandOutcome PopulationCommands::accountingBuildings(const CommandRequest& request, const CommandProgress& progress) {
    return accountingOf(AccountingReport::Variant::Buildings, request, progress);
}
