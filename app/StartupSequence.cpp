#include "app/StartupSequence.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/CommandError.h"
#include "app/FileAssociation.h"
#include "app/Platform.h"
#include "app/ScratchFiles.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/StartArguments.h"
#include "app/Templates.h"
#include "app/TraceFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Where a register on a database server keeps the files that stand beside a register in a data
// folder (edited templates, pictures, issued certificates): the folder the machine setting names,
// else one in this user's data folder.
QString serverFilesFolder() {
    const QString named = SettingsKeys::ServerFiles.read().trimmed();
    return QDir::cleanPath(named.isEmpty() ? Platform::UserDataDir() + QStringLiteral("/Server") : named);
}

constexpr int kMessageOk = 4;
constexpr int kKindError = 1;

void say(const StartupSequence::Hooks& h, const QString& text) {
    if (h.label)
        h.label(text);
}

void bar(const StartupSequence::Hooks& h, int value, int maximum) {
    if (h.progress)
        h.progress(value, maximum);
}

bool isReadable(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

// A working slot for an archive: <WindowsDir>/Temp/DIR<n>, n = 1..99; empty when none.
QString archiveSlot() {
    return ScratchFiles::FreshSlot(AppState::current().WindowsDir + QStringLiteral("/Temp"), QStringLiteral("DIR"), 1,
                                   99);
}

} // namespace

QString StartupSequence::versionText() {
    return AppState::current().ProgramVersion;
}

#ifdef Q_OS_WIN
QString StartupSequence::upgradePackageName() {
    return QStringLiteral("UpVelmora.exe");
}
QString StartupSequence::updaterName() {
    return QStringLiteral("UpGrade.exe");
}
#else
QString StartupSequence::upgradePackageName() {
    return QStringLiteral("UpVelmora");
}
QString StartupSequence::updaterName() {
    return QStringLiteral("UpGrade");
}
#endif

qint64 StartupSequence::daysSince1899(const QDate& date) {
    return QDate(1899, 12, 30).daysTo(date);
}

bool StartupSequence::newEditionNoticePending() {
    for (const SettingKey* key : {&SettingsKeys::NextEditionCale67, &SettingsKeys::NextEditionCale68}) {
        const QString path = key->read();
        if (!path.isEmpty() && QFileInfo(path).isDir())
            return false;
    }
    return true;
}

void StartupSequence::resyncCounters(Database& db) {
    const struct {
        const char* counter;
        const char* table;
    } counters[] = {{"IDVOL", "VOLUME"}, {"IDID", "IDENTIFICARE"}, {"IDADEV", "ADEVERINTE"}};
    for (const auto& c : counters) {
        const QString column = QString::fromLatin1(c.counter);
        const qint64 max =
            db.scalar(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(column, c.table)).toLongLong();
        Settings::SetId(column, max + 1);
    }
}

bool StartupSequence::dailyMaintenance(Database& db, const QDate& today,
                                       const std::function<void(int, int)>& progress) {
    TraceFile::write(QStringLiteral("Read LASTPACK."));
    const qint64 last = static_cast<qint64>(SettingsKeys::LastPack.number());
    const qint64 day = daysSince1899(today);
    const bool pack = last != day;
    const int tables = static_cast<int>(Schema::TableNames().size());
    if (pack) {
        SettingsKeys::LastPack.writeNumber(static_cast<double>(day));
        // The engine compacts the whole file at once; the bar still walks the tables.
        db.compact();
    }
    for (int i = 1; i <= tables; ++i) {
        if (progress)
            progress(i, tables);
    }
    return pack;
}

StartupSequence::Result StartupSequence::run(const QString& executableDir, const QString& executablePath,
                                             const QStringList& arguments, const Hooks& hooks, const QDate& today) {
    Result result;
    // A folder that cannot be written, a damaged settings file or a database of another layout
    // ends the start with its message; the program never aborts.
    if (auto failure =
            CommandError::run([&] { result = runSteps(executableDir, executablePath, arguments, hooks, today); })) {
        TraceFile::write(QStringLiteral("Eroare: ") + failure->text);
        result = Result();
        result.failure = std::move(failure);
    }
    return result;
}

StartupSequence::Result StartupSequence::runSteps(const QString& executableDir, const QString& executablePath,
                                                  const QStringList& arguments, const Hooks& hooks,
                                                  const QDate& today) {
    Result result;
    AppState& s = AppState::current();
    const StartArguments start = StartArguments::parse(arguments);
    if (start.refused()) {
        result.failure = UserMessage::box(MessageKind::Error, QStringLiteral("Pornire Velmora"),
                                          start.error + QStringLiteral("\rPorniti programul fara argumente, cu "
                                                                       "--data DIR sau cu o salvare .vm1."));
        return result;
    }

    // 1. Numbers and dates the same everywhere: '.' for decimals and dates, dd.MM.yyyy.
    QLocale::setDefault(QLocale::c());

    // 2-4. Operator, folders.
    s.OperatorName = Platform::OperatorName();
    s.LoginPassed = false;
    s.ReadOnlyMode = false;
    bar(hooks, 0, 100);
    s.WindowsDir = Platform::ConfigDir();
    QDir().mkpath(s.WindowsDir + QStringLiteral("/Temp"));
    {
        QFile probe(executableDir + QStringLiteral("/.velmora-scriere"));
        const bool writable = probe.open(QIODevice::WriteOnly);
        if (writable) {
            probe.close();
            probe.remove();
        }
        s.ProgramDir = writable ? executableDir : Platform::UserDataDir();
    }
    QDir().mkpath(s.ProgramDir);
    // --data names the register to work on; it stands where the folder beside the program would.
    s.LocalDataDir = start.dataDir.isEmpty() ? s.ProgramDir + QStringLiteral("/Data") : start.dataDir;
    s.DataDir = s.LocalDataDir;
    s.ServerDatabase.clear();
    QDir().mkpath(s.DataDir);

    // 5. A fresh trace.
    TraceFile::start(s.ProgramDir + QStringLiteral("/Log.txt"));

    // 6. Which program and version last ran here and on this database.
    SettingsKeys::Cale.write(QDir::toNativeSeparators(s.ProgramDir));
    SettingsKeys::Ver.write(versionText());
    SettingsKeys::DbVer.writeNumber(versionText().toDouble());

    // 7.
    s.NewEditionNoticePending = newEditionNoticePending();

    // 8. An upgrade package shipped beside the program runs exactly once.
    const QString package = s.ProgramDir + '/' + upgradePackageName();
    if (SettingsKeys::Upgrade.read() == QLatin1String("DA")) {
        QFile::remove(package);
        SettingsKeys::Upgrade.write(QStringLiteral("NU"));
    } else if (QFileInfo::exists(package) && isReadable(package) && hooks.launch) {
        SettingsKeys::Upgrade.write(QStringLiteral("DA"));
        hooks.launch(package, {executablePath}, s.ProgramDir);
        result.endProcess = true;
        return result;
    }

    // 9. The updater, when one is shipped; the program does not wait for it.
    const QString updater = s.ProgramDir + '/' + updaterName();
    if (QFileInfo::exists(updater) && hooks.launch) {
        QString commune = SettingsKeys::Comuna.read();
        if (commune.isEmpty())
            commune = QStringLiteral("nespecificata");
        // Each value is its own argument: a commune name can never become part of a command.
        hooks.launch(updater, {QStringLiteral("42"), versionText(), SettingsKeys::Judet.read(), commune}, s.ProgramDir);
    }

    // 10-11. An archive given on the command line is worked in directly.
    s.OpenArchive.clear();
    if (!start.archive.isEmpty() && QFileInfo(start.archive).isFile())
        s.OpenArchive = QFileInfo(start.archive).absoluteFilePath();
    else
        FileAssociation::ensure(executablePath, s.ProgramDir + QStringLiteral("/ico1.ico"));
    bool archiveMode = false;
    if (!s.OpenArchive.isEmpty()) {
        if (!s.OpenArchive.endsWith(QLatin1String(".vm1"), Qt::CaseInsensitive) || !hooks.unpackArchive) {
            s.OpenArchive.clear();
        } else {
            const QString slot = archiveSlot();
            if (slot.isEmpty()) {
                if (hooks.message)
                    hooks.message(QStringLiteral("Deschidere salvare"),
                                  QStringLiteral("Salvarea ") + QDir::toNativeSeparators(s.OpenArchive) +
                                      QStringLiteral(" nu poate fi deschisa: nu exista loc de lucru in ") +
                                      QDir::toNativeSeparators(s.WindowsDir + QStringLiteral("/Temp")) +
                                      QStringLiteral("!"),
                                  kMessageOk, kKindError);
                s.OpenArchive.clear();
            } else {
                s.ProgramDir = slot;
                s.LocalDataDir = slot + QStringLiteral("/Data");
                s.DataDir = s.LocalDataDir;
                QDir().mkpath(s.DataDir);
                say(hooks, QStringLiteral("Deschid baza de date..."));
                // A damaged archive still opens with what could be read of it.
                hooks.unpackArchive(s.OpenArchive, s.DataDir);
                QDir::setCurrent(s.ProgramDir);
                TraceFile::start(s.ProgramDir + QStringLiteral("/Log.txt"));
                archiveMode = true;
            }
        }
    }

    // 12. Network mode, when the server folder holds a complete register; a register named with
    // --data is worked on where it is.
    QString serverDatabase; // the server's address, when the register is on a database server
    if (!archiveMode && start.dataDir.isEmpty()) {
        const QString server = SettingsKeys::Server.read();
        if (Database::isServerAddress(server)) {
            // A database server: reachable is enough, the tables it lacks are made below. The
            // files kept beside a register live in a folder of this machine.
            try {
                Database probe(server);
                serverDatabase = server.trimmed();
                s.ServerDatabase = serverDatabase;
                s.DataDir = serverFilesFolder();
                QDir().mkpath(s.DataDir);
                result.mode = Mode::Network;
            } catch (const DbError& e) {
                if (hooks.message)
                    hooks.message(QStringLiteral("Conectare server"),
                                  e.message() + QStringLiteral("\rProgramul lucreaza acum cu datele locale."),
                                  kMessageOk, kKindError);
            }
        } else if (!server.isEmpty()) {
            if (TableCreator::isCompleteRegister(server)) {
                s.DataDir = QDir::cleanPath(server);
                result.mode = Mode::Network;
            } else if (hooks.message) {
                hooks.message(QStringLiteral("Conectare server"),
                              QStringLiteral("Baza de date ") + server +
                                  QStringLiteral("\rNU este accesibila sau este incompleta!\r"
                                                 "Verificati conexiunea si baza si reporniti programul!"),
                              kMessageOk, kKindError);
            }
        }
    }
    if (archiveMode)
        result.mode = Mode::Archive;

    // 13.
    if (hooks.loadAdministration)
        hooks.loadAdministration();

    if (hooks.completePendingRestore)
        hooks.completePendingRestore(s.DataDir);

    // 14-15. The database, with every table.
    say(hooks, QStringLiteral("Verific baza de date ..."));
    bar(hooks, 0, 100);
    TraceFile::write(QStringLiteral("Creaza baza."));
    result.db = std::make_unique<Database>(s.registerLocation(), result.mode == Mode::Network ? Database::Mode::Network
                                                                                              : Database::Mode::Local);
    // The database's settings are a table of a server database, read through the open register.
    if (result.db->isServer())
        s.Db = result.db.get();
    TraceFile::write(QStringLiteral("Creaza Volume."));
    TableCreator::createMissingTables(*result.db);

    // 16.
    TraceFile::write(QStringLiteral("Extrage modele."));
    Templates::ExtractTemplates();

    // 17. Tables of older layouts arrive only through imports, which bring them up to date.
    TraceFile::write(QStringLiteral("Fac Upgrade."));

    // 18. Maintenance belongs to the machine that holds the data.
    TraceFile::write(QStringLiteral("Fac Pack."));
    if (result.mode == Mode::Network) {
        result.statusText = QStringLiteral("Lucru in retea: ") +
                            (result.db->isServer() ? result.db->filePath() : QDir::toNativeSeparators(s.DataDir));
    } else {
        TraceFile::write(QStringLiteral("Pack Log."));
        ActionLog::TrimLog(*result.db);
        bar(hooks, 0, static_cast<int>(Schema::TableNames().size()));
        result.packed = dailyMaintenance(*result.db, today, [&](int v, int m) { bar(hooks, v, m); });
        result.statusText = result.mode == Mode::Archive
                                ? QStringLiteral("Lucru in salvarea: ") +
                                      QFileInfo(s.OpenArchive).fileName().toUpper() + QStringLiteral(".")
                                : QStringLiteral("Lucru local.");
        resyncCounters(*result.db);
    }

    ActionLog::WriteLog(*result.db, QStringLiteral("Pornire Velmora"));

    // 19.
    result.caption = QStringLiteral("Velmora  ver.") + QString::number(versionText().toDouble(), 'f', 4);
    return result;
}

void StartupSequence::cleanUp() {
    const AppState& s = AppState::current();
    TraceFile::write(QStringLiteral("Sterg temporarele."));
    // The law notices the program wrote live in TmpVM, removed below; the official law PDFs an
    // administrator put beside the program, and the manual (made again only when out of date), stay.
    QFile::remove(s.DataDir + QStringLiteral("/Model2010.xlsx"));
    TraceFile::write(QStringLiteral("Form21.DelDir(Dir_Win + \\Temp\\TmpVM)"));
    QDir(s.WindowsDir + QStringLiteral("/Temp/TmpVM")).removeRecursively();
    ScratchFiles::DeleteScratchDirs();
}
