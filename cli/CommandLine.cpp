#include "cli/CommandLine.h"

#include "app/AppState.h"
#include "app/CommandError.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "app/StartArguments.h"
#include "app/commands/CommandTable.h"
#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

void print(FILE* f, const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A message box may open on an empty line; a terminal does not need it.
    while (t.startsWith(QLatin1Char('\n')))
        t.remove(0, 1);
    std::fputs(t.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
}

// "velmora backup --data DIR --to F.vm1", optional options in brackets.
QString synopsis(const CommandEntry& e) {
    QStringList words{QStringLiteral("velmora")};
    if (!e.group.isEmpty())
        words << e.group;
    words << e.name;
    for (const CommandOption& o : e.options) {
        QStringList names{o.name};
        names += o.aliases;
        // An option without a value is a switch.
        const QString word = QStringLiteral("--%1 %2").arg(names.join(QStringLiteral("|--")), o.value).trimmed();
        words << (o.required ? word : QLatin1Char('[') + word + QLatin1Char(']'));
    }
    if (!e.argument.isEmpty())
        words << e.argument;
    return words.join(QLatin1Char(' '));
}

QString usageLine(const QString& synopsisText, const QString& summary) {
    constexpr int column = 44;
    if (synopsisText.size() + 2 <= column)
        return QStringLiteral("  ") + synopsisText.leftJustified(column - 2) + summary;
    return QStringLiteral("  ") + synopsisText + QStringLiteral("\n") + QString(column, QLatin1Char(' ')) + summary;
}

// The words a group's messages use: "raportul"/"Raport"/"Rapoarte".
struct GroupWords {
    const char* which;
    const char* unknown;
    const char* plural;
};

GroupWords groupWords(const QString& group) {
    if (group == CommandTable::ImportGroup)
        return {"importul", "Import necunoscut", "Importuri"};
    return {"raportul", "Raport necunoscut", "Rapoarte"};
}

QString groupList(const QString& group) {
    QStringList lines;
    for (const CommandEntry* e : CommandTable::inGroup(group))
        lines << usageLine(synopsis(*e), e->summary);
    return lines.join(QLatin1Char('\n'));
}

// Points the program's state at a data folder, as the start-up does for the windows.
void useDataDir(const QString& dir) {
    AppState& s = AppState::current();
    s.DataDir = s.LocalDataDir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    s.ProgramDir = QFileInfo(s.DataDir).absolutePath();
    s.WindowsDir = Platform::ConfigDir();
    s.OperatorName = Platform::OperatorName();
}

// "--server ADDRESS" stands where "--data DIR" would: the register is that server database, and
// the files kept beside a register go to this user's folder for them. Returns the address and
// leaves "--data <that folder>" in its place; empty when the words name no server.
QString takeServerOption(const CommandEntry& e, QStringList& words) {
    if (e.data == CommandData::None)
        return {};
    const qsizetype at = words.indexOf(QStringLiteral("--server"));
    if (at < 0 || at + 1 >= words.size() || words.contains(QStringLiteral("--data")))
        return {};
    const QString server = words.at(at + 1);
    words.remove(at, 2);
    words << QStringLiteral("--data") << Platform::UserDataDir() + QStringLiteral("/Server");
    return server;
}

// The options and plain argument of one command, checked against its entry.
struct Parsed {
    CommandRequest request;
    QString error; // empty when the command line is right
};

Parsed parse(const CommandEntry& e, const QStringList& words) {
    Parsed p;
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word.startsWith(QLatin1Char('-'))) {
            const QString name = word.startsWith(QLatin1String("--")) ? word.mid(2) : QString();
            const auto known = std::find_if(e.options.cbegin(), e.options.cend(),
                                            [&name](const CommandOption& o) { return o.named(name); });
            if (name.isEmpty() || known == e.options.cend()) {
                p.error = QStringLiteral("Optiune necunoscuta: %1").arg(word);
                return p;
            }
            if (known->value.isEmpty()) {
                p.request.options.insert(known->name, QStringLiteral("DA"));
                continue;
            }
            if (i + 1 >= words.size() || words.at(i + 1).isEmpty()) {
                p.error = QStringLiteral("Lipseste valoarea pentru %1").arg(word);
                return p;
            }
            const QString value = words.at(++i);
            if (known->repeatable && p.request.options.contains(known->name))
                p.request.options[known->name] += QLatin1Char('\n') + value;
            else
                p.request.options.insert(known->name, value);
        } else if (!e.argument.isEmpty() && p.request.arguments.isEmpty()) {
            p.request.arguments << word;
        } else {
            p.error = QStringLiteral("Argument neasteptat: %1").arg(word);
            return p;
        }
    }
    for (const CommandOption& o : e.options) {
        if (o.required && p.request.option(o.name).isEmpty()) {
            p.error = QStringLiteral("Indicati %1 cu --%2 %3.").arg(o.what, o.name, o.value);
            return p;
        }
    }
    if (!e.argument.isEmpty() && p.request.arguments.isEmpty())
        p.error = QStringLiteral("Indicati %1: %2").arg(e.argument, synopsis(e));
    return p;
}

// The year a command works on: --an when given, else the working year the windows left.
std::optional<int> yearOf(const CommandRequest& request) {
    const QString typed = request.option(QStringLiteral("an"));
    if (typed.isEmpty()) {
        const int index = static_cast<int>(SettingsKeys::Anul.number());
        const int year = RegisterPeriod::FirstYear + index;
        return year <= RegisterPeriod::LastYear ? year : RegisterPeriod::FirstYear;
    }
    bool ok = false;
    const int year = typed.toInt(&ok);
    if (!ok || year < RegisterPeriod::FirstYear || year > RegisterPeriod::LastYear)
        return std::nullopt;
    return year;
}

int runEntry(const CommandEntry& e, const QStringList& givenWords, FILE* out, FILE* err) {
    QStringList words = givenWords;
    const QString server = takeServerOption(e, words);
    Parsed p = parse(e, words);
    if (!p.error.isEmpty()) {
        print(err, p.error);
        print(err, QStringLiteral("Utilizare:\n") + usageLine(synopsis(e), e.summary));
        return kWrongUsage;
    }
    CommandRequest& request = p.request;
    std::unique_ptr<Database> db;
    if (e.data != CommandData::None) {
        useDataDir(request.option(QStringLiteral("data")));
        AppState::current().ServerDatabase = server;
        const std::optional<int> year = yearOf(request);
        if (!year) {
            print(err, QStringLiteral("Anul trebuie sa fie intre %1 si %2.")
                           .arg(RegisterPeriod::FirstYear)
                           .arg(RegisterPeriod::LastYear));
            return kWrongUsage;
        }
        request.year = *year;
    }
    if (e.data == CommandData::Register) {
        const QString dataDir = server.isEmpty() ? AppState::current().DataDir : AppState::current().ServerDatabase;
        if (!TableCreator::isCompleteRegister(dataDir)) {
            print(err, QStringLiteral("In %1 nu exista o baza de date Velmora completa.")
                           .arg(QDir::toNativeSeparators(dataDir)));
            return kFailed;
        }
    }
    // The same guard as the windows': a store or settings error ends in its Romanian message.
    if (e.data == CommandData::Register) {
        if (const auto failure =
                CommandError::run([&] { db = std::make_unique<Database>(AppState::current().registerLocation()); })) {
            print(err, failure->text);
            return kFailed;
        }
        request.db = db.get();
    }
    // A server register's settings are a table of its database, read through the open connection.
    struct ServerSettings {
        explicit ServerSettings(Database* db) : on(db && db->isServer()) {
            if (on)
                AppState::current().Db = db;
        }
        ~ServerSettings() {
            if (on)
                AppState::current().Db = nullptr;
        }
        bool on;
    } serverSettings(db.get());
    // The same rules and guard as the windows': a refusal or a failure ends in its message.
    const CommandOutcome outcome = CommandTable::run(e, request);
    for (const QString& line : outcome.lines)
        print(out, line);
    if (!outcome.message.isEmpty())
        print(outcome.done ? out : err, outcome.message.text);
    if (outcome.done)
        return 0;
    return outcome.badRequest ? kWrongUsage : kFailed;
}

int runGroup(const QString& group, const QStringList& words, FILE* out, FILE* err) {
    if (words.value(0) == QLatin1String("--list")) {
        if (words.size() > 1) {
            print(err, QStringLiteral("Argument neasteptat: %1").arg(words.at(1)));
            return kWrongUsage;
        }
        for (const CommandEntry* e : CommandTable::inGroup(group))
            print(out, e->name + QLatin1Char('\t') + e->summary + QLatin1Char('\t') + synopsis(*e));
        return 0;
    }
    const GroupWords w = groupWords(group);
    const CommandEntry* e = words.isEmpty() ? nullptr : CommandTable::grouped(group, words.first());
    if (!e) {
        print(
            err,
            words.isEmpty()
                ? QStringLiteral("Indicati %1: velmora %2 NUME (velmora %2 --list).").arg(QLatin1String(w.which), group)
                : QStringLiteral("%1: %2").arg(QLatin1String(w.unknown), words.first()));
        print(err, QLatin1String(w.plural) + QStringLiteral(":\n") + groupList(group));
        return kWrongUsage;
    }
    return runEntry(*e, words.mid(1), out, err);
}

} // namespace

bool CommandLine::isCommand(const QStringList& arguments) {
    if (arguments.isEmpty())
        return false;
    return CommandTable::groups().contains(arguments.first()) || CommandTable::command(arguments.first()) != nullptr;
}

QString CommandLine::usage() {
    QStringList lines{
        QStringLiteral("Utilizare: velmora [--data DIR | ARHIVA.vm1]"),
        usageLine(QStringLiteral("velmora"), QStringLiteral("porneste programul pe baza de date de "
                                                            "langa el")),
        usageLine(QStringLiteral("velmora --data DIR"), QStringLiteral("porneste programul pe baza de date din DIR")),
        usageLine(QStringLiteral("velmora ARHIVA.vm1"), QStringLiteral("lucreaza direct intr-o salvare"))};
    for (const CommandEntry& e : CommandTable::entries())
        if (!e.name.isEmpty() && e.group.isEmpty())
            lines << usageLine(synopsis(e), e.summary);
    lines << usageLine(QStringLiteral("velmora report --list"), QStringLiteral("afiseaza rapoartele"));
    lines << groupList(CommandTable::ReportGroup);
    if (!CommandTable::inGroup(CommandTable::ImportGroup).isEmpty()) {
        lines << usageLine(QStringLiteral("velmora import --list"), QStringLiteral("afiseaza importurile"));
        lines << groupList(CommandTable::ImportGroup);
    }
    lines << usageLine(QStringLiteral("velmora --help"), QStringLiteral("afiseaza acest text"));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool CommandLine::windowsMayStart(const QStringList& arguments, FILE* err) {
    const StartArguments start = StartArguments::parse(arguments);
    if (!start.refused())
        return true;
    print(err, start.error);
    std::fputs(usage().toLocal8Bit().constData(), err);
    return false;
}

int CommandLine::run(const QStringList& arguments, FILE* out, FILE* err) {
    if (CommandTable::groups().contains(arguments.value(0)))
        return runGroup(arguments.value(0), arguments.mid(1), out, err);
    const CommandEntry* e = arguments.isEmpty() ? nullptr : CommandTable::command(arguments.first());
    if (!e) {
        print(err, arguments.isEmpty() ? QStringLiteral("Indicati o comanda.")
                                       : QStringLiteral("Comanda necunoscuta: %1").arg(arguments.first()));
        std::fputs(usage().toLocal8Bit().constData(), err);
        return kWrongUsage;
    }
    return runEntry(*e, arguments.mid(1), out, err);
}
