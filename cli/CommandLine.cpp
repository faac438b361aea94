#include "cli/CommandLine.h"

#include "app/CommandError.h"

#include "app/AdminPassword.h"
#include "app/AppState.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "households/DemoRegister.h"
#include "maintenance/ArchiveImport.h"
#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

struct Args {
    QString command;
    QStringList positional;
    QHash<QString, QString> options;
    QString error;
};

Args parse(const QStringList& arguments) {
    Args a;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& s = arguments.at(i);
        if (s == QLatin1String("--reset-password")) {
            a.command = QStringLiteral("reset-password");
        } else if (s.startsWith(QLatin1String("--"))) {
            if (i + 1 >= arguments.size()) {
                a.error = QStringLiteral("Lipseste valoarea pentru %1").arg(s);
                return a;
            }
            a.options.insert(s.mid(2), arguments.at(++i));
        } else if (a.command.isEmpty()) {
            a.command = s;
        } else {
            a.positional << s;
        }
    }
    return a;
}

void print(FILE* f, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
}

// Points the program's state at a data folder, as the start-up does for the windows.
void useDataDir(const QString& dir) {
    AppState& s = AppState::current();
    s.DataDir = s.LocalDataDir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    s.ProgramDir = QFileInfo(s.DataDir).absolutePath();
    s.WindowsDir = Platform::ConfigDir();
    s.OperatorName = Platform::OperatorName();
}

int needData(const Args& a, FILE* err) {
    if (a.options.value(QStringLiteral("data")).isEmpty()) {
        print(err, QStringLiteral("Indicati directorul bazei de date cu --data DIR."));
        return 2;
    }
    return 0;
}

// The program's scratch folder, where a backup or restore notes what it must not leave behind if
// it is killed; the window uses the same one, so either finds what the other left.
QString scratchParent() {
    return AppState::current().WindowsDir + QStringLiteral("/Temp");
}

int backup(const Args& a, FILE* out, FILE* err) {
    if (const int rc = needData(a, err))
        return rc;
    const QString target = a.options.value(QStringLiteral("to"));
    if (target.isEmpty()) {
        print(err, QStringLiteral("Indicati arhiva cu --to FISIER.vm1."));
        return 2;
    }
    useDataDir(a.options.value(QStringLiteral("data")));
    const QString dataDir = AppState::current().DataDir;
    if (const QString problem = Backup::targetProblem(dataDir, target); !problem.isEmpty()) {
        print(err, QStringLiteral("Salvare esuata: %1").arg(problem));
        return 1;
    }
    if (!TableCreator::isCompleteRegister(dataDir)) {
        print(
            err,
            QStringLiteral("In %1 nu exista o baza de date Velmora completa.").arg(QDir::toNativeSeparators(dataDir)));
        return 1;
    }
    QString error;
    Database db(dataDir);
    if (!Backup::WriteArchive(db, dataDir, QFileInfo(target).absoluteFilePath(), scratchParent(), &error)) {
        print(err, QStringLiteral("Salvare esuata: %1").arg(error));
        return 1;
    }
    print(out, QStringLiteral("Salvare incheiata cu succes: %1").arg(QDir::toNativeSeparators(target)));
    return 0;
}

int restore(const Args& a, FILE* out, FILE* err) {
    if (const int rc = needData(a, err))
        return rc;
    const QString archive = a.options.value(QStringLiteral("from"));
    if (!QFileInfo(archive).isFile()) {
        print(err, QStringLiteral("Salvarea %1 nu exista !").arg(archive));
        return 2;
    }
    useDataDir(a.options.value(QStringLiteral("data")));
    const AppState& s = AppState::current();
    QDir().mkpath(s.DataDir);
    const QString bak = a.options.value(QStringLiteral("bak"), s.ProgramDir + QStringLiteral("/DataBAK"));
    QString error;
    if (!Backup::prepareRestore(archive, s.DataDir, &error) || !Backup::applyPendingRestore(s.DataDir, bak, &error)) {
        print(err, QStringLiteral("Restaurare esuata! %1").arg(error));
        return 1;
    }
    print(out, QStringLiteral("Restaurare incheiata cu succes. Datele inlocuite sunt in %1.")
                   .arg(QDir::toNativeSeparators(bak)));
    return 0;
}

int check(const Args& a, FILE* out, FILE* err) {
    if (a.positional.isEmpty()) {
        print(err, QStringLiteral("Indicati arhiva: velmora check FISIER.vm1"));
        return 2;
    }
    const QString path = a.positional.first();
    // Every entry inflates to its size, and every table reads to its end as a table; nothing is
    // written anywhere.
    QStringList badTables;
    const ArchiveReport report = ArchiveImport::check(path, [&badTables](const QString& table, const QString& problem) {
        badTables << QStringLiteral("Tabela %1: %2").arg(table, problem);
    });
    for (const ArchiveEntry& e : report.entries)
        print(out, QStringLiteral("%1\t%2\t%3").arg(e.name).arg(e.size).arg(e.ok() ? QStringLiteral("ok") : e.error));
    if (report.failed()) {
        print(err, QStringLiteral("Arhiva %1 este deteriorata: %2").arg(path, report.error));
        return 1;
    }
    for (const QString& bad : badTables)
        print(err, bad);
    if (!badTables.isEmpty())
        return 1;
    print(out, QStringLiteral("Arhiva este in regula: %1 fisiere.").arg(report.entries.size()));
    return 0;
}

int resetPassword(const Args& a, FILE* out, FILE* err) {
    if (const int rc = needData(a, err))
        return rc;
    QString error;
    if (!AdminPassword::reset(a.options.value(QStringLiteral("data")), &error)) {
        print(err, error);
        return 1;
    }
    print(out, QStringLiteral("Parola de administrator a fost stearsa."));
    return 0;
}

int demo(const Args& a, FILE* out, FILE* err) {
    if (const int rc = needData(a, err))
        return rc;
    bool ok = false;
    const int positions = a.options.value(QStringLiteral("positions"), QStringLiteral("1000")).toInt(&ok);
    if (!ok || positions <= 0) {
        print(err, QStringLiteral("--positions cere un numar pozitiv."));
        return 2;
    }
    useDataDir(a.options.value(QStringLiteral("data")));
    Database db(AppState::current().DataDir);
    TableCreator::createMissingTables(db);
    DemoRegister::Options options;
    options.positions = positions;
    const DemoRegister::Summary s = DemoRegister::generate(db, options);
    Settings::SetId(QStringLiteral("IDVOL"),
                    db.scalar(QStringLiteral("SELECT MAX(IDVOL) FROM VOLUME")).toLongLong() + 1);
    Settings::SetId(QStringLiteral("IDID"),
                    db.scalar(QStringLiteral("SELECT MAX(IDID) FROM IDENTIFICARE")).toLongLong() + 1);
    print(out, QStringLiteral("Registru demonstrativ: %1 volume, %2 pozitii, %3 persoane.")
                   .arg(s.volumes)
                   .arg(s.positions)
                   .arg(s.members));
    return 0;
}

} // namespace

bool CommandLine::isCommand(const QStringList& arguments) {
    static const QStringList commands = {QStringLiteral("backup"), QStringLiteral("restore"), QStringLiteral("check"),
                                         QStringLiteral("demo"), QStringLiteral("--reset-password")};
    return !arguments.isEmpty() && commands.contains(arguments.first());
}

QString CommandLine::usage() {
    return QStringLiteral(
        "Utilizare: velmora [ARHIVA.vm1]\n"
        "  ARHIVA.vm1                                lucreaza direct intr-o salvare\n"
        "  velmora backup --data DIR --to F.vm1      salveaza baza de date din DIR\n"
        "  velmora restore --data DIR --from F.vm1   inlocuieste baza de date din DIR cu salvarea\n"
        "                  [--bak DIR]               (datele vechi raman in DataBAK)\n"
        "  velmora check F.vm1                       verifica o salvare (cod de iesire 1 la orice defect)\n"
        "  velmora demo --data DIR --positions N     umple un registru gol cu date demonstrative\n"
        "  velmora --reset-password --data DIR       sterge parola de administrator\n"
        "  velmora --help                            afiseaza acest text\n");
}

int CommandLine::run(const QStringList& arguments, FILE* out, FILE* err) {
    const Args a = parse(arguments);
    if (!a.error.isEmpty()) {
        print(err, a.error);
        return 2;
    }
    std::optional<int> code;
    // The same guard as the windows': a store or settings error ends in its Romanian message.
    if (const auto failure = CommandError::run([&] {
            if (a.command == QLatin1String("backup"))
                code = backup(a, out, err);
            else if (a.command == QLatin1String("restore"))
                code = restore(a, out, err);
            else if (a.command == QLatin1String("check"))
                code = check(a, out, err);
            else if (a.command == QLatin1String("reset-password"))
                code = resetPassword(a, out, err);
            else if (a.command == QLatin1String("demo"))
                code = demo(a, out, err);
        })) {
        QString text = failure->text;
        print(err, text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return 1;
    }
    if (code)
        return *code;
    print(err, usage());
    return 2;
}
