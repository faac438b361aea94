#include "app/commands/HeadlessCommands.h"

#include "app/AdminPassword.h"
#include "app/AppState.h"
#include "app/CommandFailure.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "households/DemoRegister.h"
#include "maintenance/ArchiveImport.h"
#include "maintenance/Backup.h"
#include "maintenance/ServerTransfer.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <QDir>
#include <QFileInfo>

namespace {

UserMessage info(const QString& title, const QString& text) {
    return UserMessage::box(MessageKind::Information, title, text);
}

UserMessage error(const QString& title, const QString& text) {
    return UserMessage::box(MessageKind::Error, title, text);
}

// The program's scratch folder, where a backup or restore notes what it must not leave behind if
// it is killed; the window uses the same one, so either finds what the other left.
QString scratchParent() {
    return AppState::current().WindowsDir + QStringLiteral("/Temp");
}

void writeSettingsFile(const QStringList& lines, const QString& folder) {
    QSaveFile f(folder + QStringLiteral("/Velmora.set"));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()) < 0 || !f.commit())
        throw CommandFailure(
            error(QStringLiteral("Salvare"), QStringLiteral("Fisierul %1 nu poate fi scris. Verificati "
                                                            "dreptul de scriere si incercati din nou.")
                                                 .arg(QDir::toNativeSeparators(f.fileName()))));
}

// A restore into a server database: the archive is opened in a scratch folder as a register of
// its own, then its tables and settings replace the server's in one transaction, so the server
// holds either the old register or the new one.
CommandOutcome restoreIntoServer(const QString& archive, const QString& server, const CommandProgress& progress) {
    const QString title = QStringLiteral("Restaurare");
    QTemporaryDir work(scratchParent() + QStringLiteral("/restaurare-XXXXXX"));
    if (!work.isValid())
        return CommandOutcome::failure(error(title, QStringLiteral("Restaurare esuata: nu se poate lucra in %1.")
                                                        .arg(QDir::toNativeSeparators(scratchParent()))));
    const QString folder = work.filePath(QStringLiteral("Data"));
    QDir().mkpath(folder);
    if (CommandOutcome opened = Backup::openArchive(archive, folder, progress); !opened.done)
        return opened;
    QStringList lines;
    if (QFile f(folder + QStringLiteral("/Velmora.set")); f.open(QIODevice::ReadOnly))
        lines =
            QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    QString shownServer;
    {
        Database source(folder);
        Database target(server);
        ServerTransfer::copyRegister(source, target, lines);
        shownServer = target.filePath();
    }
    // The archive's other files (edited templates, issued certificates) go to the folder kept
    // beside the server's register, each replacing its namesake in one rename.
    const QString files = AppState::current().DataDir;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
        const QString name = f.fileName();
        if (name.startsWith(Database::FileName, Qt::CaseInsensitive) ||
            name.compare(QStringLiteral("Velmora.set"), Qt::CaseInsensitive) == 0)
            continue;
        const QString to = files + QLatin1Char('/') + name;
        const QString part = to + QStringLiteral(".part");
        QFile::remove(part);
        const bool copied =
            QFile::copy(f.filePath(), part) && (!QFileInfo::exists(to) || QFile::remove(to)) && QFile::rename(part, to);
        if (!copied) {
            QFile::remove(part);
            return CommandOutcome::failure(
                error(title, QStringLiteral("Registrul a fost restaurat pe serverul %1, dar fisierul %2 nu a putut fi "
                                            "scris in %3. Verificati dreptul de scriere si restaurati din nou.")
                                 .arg(shownServer, name, QDir::toNativeSeparators(files))));
        }
    }
    return CommandOutcome::success(
        info(title, QStringLiteral("Restaurare incheiata cu succes pe serverul %1.").arg(shownServer)));
}

} // namespace

CommandOutcome HeadlessCommands::backup(const CommandRequest& request, const CommandProgress& progress) {
    const QString title = QStringLiteral("Salvare");
    const QString target = QFileInfo(request.option(QStringLiteral("to"))).absoluteFilePath();
    const QString dataDir = AppState::current().DataDir;
    const QString location = AppState::current().registerLocation();
    if (const QString problem = Backup::targetProblem(dataDir, target); !problem.isEmpty())
        return CommandOutcome::failure(error(title, QStringLiteral("Salvare esuata: %1").arg(problem)));
    if (!TableCreator::isCompleteRegister(location))
        return CommandOutcome::failure(error(title, QStringLiteral("In %1 nu exista o baza de date Velmora completa.")
                                                        .arg(QDir::toNativeSeparators(location))));
    Database db(location);
    // An archive carries the database settings as "Velmora.set" in both modes.
    if (db.isServer())
        writeSettingsFile(ServerTransfer::settingsLines(db), dataDir);
    const CommandOutcome written = Backup::WriteArchive(db, dataDir, target, scratchParent(), progress);
    if (!written.done)
        return CommandOutcome::failure(error(title, QStringLiteral("Salvare esuata: %1").arg(written.message.text)));
    return CommandOutcome::success(
        info(title, QStringLiteral("Salvare incheiata cu succes: %1").arg(QDir::toNativeSeparators(target))), target);
}

CommandOutcome HeadlessCommands::restore(const CommandRequest& request, const CommandProgress& progress) {
    const QString title = QStringLiteral("Restaurare");
    const QString archive = request.option(QStringLiteral("from"));
    if (!QFileInfo(archive).isFile())
        return CommandOutcome::badChoices(error(title, QStringLiteral("Salvarea %1 nu exista !").arg(archive)));
    const AppState& s = AppState::current();
    QDir().mkpath(s.DataDir);
    if (!s.ServerDatabase.isEmpty())
        return restoreIntoServer(archive, s.ServerDatabase, progress);
    const QString bak = request.option(QStringLiteral("bak"), s.ProgramDir + QStringLiteral("/DataBAK"));
    if (CommandOutcome prepared = Backup::prepareRestore(archive, s.DataDir, progress); !prepared.done)
        return prepared;
    if (CommandOutcome applied = Backup::applyPendingRestore(s.DataDir, bak); !applied.done)
        return applied;
    return CommandOutcome::success(info(title, QStringLiteral("Restaurare incheiata cu succes. Datele inlocuite sunt "
                                                              "in %1.")
                                                   .arg(QDir::toNativeSeparators(bak))));
}

CommandOutcome HeadlessCommands::check(const CommandRequest& request, const CommandProgress&) {
    const QString title = QStringLiteral("Verificare salvare");
    const QString path = request.arguments.value(0);
    // Every entry inflates to its size, and every table reads to its end as a table; nothing is
    // written anywhere.
    QStringList badTables;
    const ArchiveReport report = ArchiveImport::check(path, [&badTables](const QString& table, const QString& problem) {
        badTables << QStringLiteral("Tabela %1: %2").arg(table, problem);
    });
    CommandOutcome outcome;
    for (const ArchiveEntry& e : report.entries)
        outcome.lines
            << QStringLiteral("%1\t%2\t%3").arg(e.name).arg(e.size).arg(e.ok() ? QStringLiteral("ok") : e.error);
    if (report.failed()) {
        outcome.message = error(title, QStringLiteral("Arhiva %1 este deteriorata: %2").arg(path, report.error));
    } else if (!badTables.isEmpty()) {
        outcome.message = error(title, badTables.join(QLatin1Char('\r')));
    } else {
        outcome.done = true;
        outcome.message = info(title, QStringLiteral("Arhiva este in regula: %1 fisiere.").arg(report.entries.size()));
    }
    return outcome;
}

CommandOutcome HeadlessCommands::resetPassword(const CommandRequest&, const CommandProgress&) {
    const QString title = QStringLiteral("Parola");
    AdminPassword::reset(AppState::current().DataDir);
    return CommandOutcome::success(info(title, QStringLiteral("Parola de administrator a fost stearsa.")));
}

CommandOutcome HeadlessCommands::demo(const CommandRequest& request, const CommandProgress&) {
    const QString title = QStringLiteral("Registru demonstrativ");
    bool ok = false;
    const int positions = request.option(QStringLiteral("positions"), QStringLiteral("1000")).toInt(&ok);
    if (!ok || positions <= 0)
        return CommandOutcome::badChoices(error(title, QStringLiteral("--positions cere un numar pozitiv.")));
    Database db(AppState::current().registerLocation());
    TableCreator::createMissingTables(db);
    // A server register's settings (counters included) are a table of its database.
    AppState::current().Db = db.isServer() ? &db : AppState::current().Db;
    struct Detach {
        Database* db;
        ~Detach() {
            if (AppState::current().Db == db)
                AppState::current().Db = nullptr;
        }
    } detach{db.isServer() ? &db : nullptr};
    DemoRegister::Options options;
    options.positions = positions;
    const DemoRegister::Summary s = DemoRegister::generate(db, options);
    Settings::SetId(Counters::IdVol, db.scalar(QStringLiteral("SELECT MAX(IDVOL) FROM VOLUME")).toLongLong() + 1);
    Settings::SetId(Counters::IdId, db.scalar(QStringLiteral("SELECT MAX(IDID) FROM IDENTIFICARE")).toLongLong() + 1);
    // Without the town hall's name the record window would first send a newcomer to the
    // administration window.
    DemoRegister::fillTownHall();
    return CommandOutcome::success(info(title, QStringLiteral("Registru demonstrativ: %1 volume, %2 pozitii, %3 "
                                                              "persoane.")
                                                   .arg(s.volumes)
                                                   .arg(s.positions)
                                                   .arg(s.members)));
}
