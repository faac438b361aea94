#include "maintenance/Backup.h"

#include "app/CommandError.h"

#include "maintenance/ArchiveImport.h"
#include "maintenance/ArchiveWriter.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/Leftovers.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfTableExport.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const QString kReady = QStringLiteral("READY");
const QString kBacked = QStringLiteral("BACKED");
const QString kFiles = QStringLiteral("files");
const QString kOlder = QStringLiteral("vechi"); // tables of older layouts, set aside while they are upgraded

void report(const Backup::Progress& p, const QString& stage, int done, int total) {
    if (p)
        p(stage, done, total);
}

CommandOutcome fail(const QString& title, const QString& message) {
    return CommandOutcome::failure(UserMessage::box(MessageKind::Error, title, message));
}

const QString kSaveTitle = QStringLiteral("Salvare");
const QString kRestoreTitle = QStringLiteral("Restaurare date");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool writeMarker(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(lines.join('\n').toUtf8());
    return f.commit();
}

QStringList readMarker(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    return !ec;
}

bool copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Forces what was written to a file onto the disk, as a save file's commit does.
bool syncToDisk(QFile& file) {
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool syncToDisk(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && syncToDisk(f);
}

// The path with every part that exists resolved (links, "..", a drive's case on Windows).
QString resolved(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0)
            break;
        rest = existing.mid(cut) + rest;
        existing.truncate(cut);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// Archive order: file names compared in lower case, as the listing of a folder sorts them.
bool entryBefore(const QString& a, const QString& b) {
    const int lower = a.toLower().compare(b.toLower());
    return lower != 0 ? lower < 0 : a < b;
}

// One entry of a backup: a register table made from the database, or a file of the data folder.
struct BackupEntry {
    QString name;
    QString path;
    const Table* table = nullptr;
};

// A file of the data folder. A dBase table among them is packed without its production-index
// flag, since the index files (".mdx") never go into an archive.
bool addDataFile(ArchiveWriter& writer, const QString& path, QString& why) {
    if (!path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        return writer.addFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return writer.addFile(path); // which says why it cannot be opened
    const qint64 size = file.size();
    return writer.addEntry(QFileInfo(path).fileName(), size, [&](const ArchiveWriter::Push& push) {
        QByteArray chunk;
        bool first = true;
        while (true) {
            chunk = file.read(256 * 1024);
            if (chunk.isEmpty()) {
                if (file.error() != QFileDevice::NoError) {
                    why = QStringLiteral("Fisierul %1 nu poate fi citit complet.").arg(native(path));
                    return false;
                }
                return true;
            }
            // Only the dBase III/IV/5 and 7 layouts keep the flag at this offset.
            if (first && chunk.size() >= 32 && ((chunk.at(0) & 0x07) == 3 || (chunk.at(0) & 0x07) == 4))
                chunk[28] = '\0';
            first = false;
            if (!push(chunk))
                return false;
        }
    });
}

bool hasRegisterTables(const QStringList& tables) {
    bool volume = false;
    bool positions = false;
    for (const QString& t : tables) {
        volume = volume || t.compare(QLatin1String("Volume.DBF"), Qt::CaseInsensitive) == 0;
        positions = positions || t.compare(QLatin1String("Identificare.DBF"), Qt::CaseInsensitive) == 0;
    }
    return volume && positions;
}

} // namespace

QString Backup::stagingDir(const QString& dataDir) {
    return dataDir + QStringLiteral("/.restaurare");
}

QString Backup::stagingFilesDir(const QString& dataDir) {
    return stagingDir(dataDir) + '/' + kFiles;
}

bool Backup::markStagingReady(const QString& dataDir) {
    const QString files = stagingFilesDir(dataDir);
    if (!syncToDisk(files + '/' + Database::FileName))
        return false;
    QStringList names;
    for (const QFileInfo& f : QDir(files).entryInfoList(QDir::Files))
        names << f.fileName();
    return !names.isEmpty() && writeMarker(stagingDir(dataDir) + '/' + kReady, names);
}

QString Backup::targetProblem(const QString& dataDir, const QString& target) {
    if (dataDir.isEmpty() || target.isEmpty())
        return {};
    const QString folder = resolved(QFileInfo(target).absolutePath());
    const QString data = resolved(dataDir);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString inside = data.endsWith(QLatin1Char('/')) ? data : data + QLatin1Char('/');
    if (folder.compare(data, cs) != 0 && !folder.startsWith(inside, cs))
        return {};
    return QStringLiteral("Nu puteti salva aici! Salvarea %1 ar fi in directorul datelor %2 si ar intra in "
                          "salvarea urmatoare. Alegeti alt director.")
        .arg(native(target), native(dataDir));
}

CommandOutcome Backup::WriteArchive(Database& db, const QString& dataDir, const QString& target,
                                    const QString& scratchParent, const Progress& progress) {
    if (const QString problem = targetProblem(dataDir, target); !problem.isEmpty())
        return fail(kSaveTitle, problem);
    const QString registry = Leftovers::registryIn(scratchParent);
    Leftovers::sweep(registry);
    report(progress, QStringLiteral("Pregatesc datele..."), 0, 1);

    // The folder's files, less the table files of the database: those are exported fresh (table
    // files of an older layout left in the folder would otherwise stand beside them).
    QStringList files;
    if (const auto failure = CommandError::run([&] { files = BackupFolder::DataFiles(dataDir); }))
        return fail(kSaveTitle, QStringLiteral("Nu pot scrie pe harddisk!!\r") + failure->text);
    QString why;
    std::vector<BackupEntry> entries;
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (!ArchiveImport::isTableFile(name))
            entries.push_back({name, path, nullptr});
    }
    for (const Table& t : Schema::tables())
        entries.push_back({t.file, {}, &t});
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return entryBefore(a.name, b.name); });

    // The archive takes shape under a name of its own beside the target, noted for the next run.
    const QString finalPath = QFileInfo(target).absoluteFilePath();
    const QString partial =
        QStringLiteral("%1.%2.partial").arg(finalPath).arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    Leftovers run(registry);
    run.add(partial);
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        run.release(partial);
        return fail(
            kSaveTitle,
            QStringLiteral("Arhiva %1 nu poate fi creata: %2\rAlegeti un director in care aveti drept de scriere.")
                .arg(native(target), out.errorString()));
    }

    bool ok = false;
    {
        ArchiveWriter writer(out);
        try {
            // One moment of the database for every table.
            Database::Transaction snapshot(db);
            const int count = static_cast<int>(entries.size());
            ok = writer.begin(count);
            for (int i = 0; ok && i < count; ++i) {
                report(progress, QStringLiteral("Salvez datele..."), i, count);
                const BackupEntry& e = entries.at(static_cast<size_t>(i));
                if (e.table) {
                    DbfTableExport table(db, *e.table);
                    ok = writer.addEntry(e.name, table.size(),
                                         [&table](const ArchiveWriter::Push& push) { return table.write(push); });
                } else {
                    ok = addDataFile(writer, e.path, why);
                }
            }
            ok = ok && writer.finish();
            snapshot.commit();
            if (ok)
                report(progress, QStringLiteral("Salvez datele..."), count, count);
        } catch (const DbError& e) {
            ok = false;
            why = e.message();
        }
        if (!ok && !writer.errorString().isEmpty())
            why = writer.errorString();
    }
    if (ok && !syncToDisk(out)) {
        ok = false;
        why = QStringLiteral("Arhiva %1 nu poate fi scrisa: %2").arg(native(target), out.errorString());
    }
    out.close();
    if (ok && !renameOver(partial, finalPath)) {
        ok = false;
        why = QStringLiteral("Arhiva %1 nu poate fi inlocuita.").arg(native(target));
    }
    if (!ok)
        QFile::remove(partial);
    run.release(partial);
    if (!ok)
        return fail(kSaveTitle, why);
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, QStringLiteral("Informatie"),
                                                    QStringLiteral("Salvare incheiata cu succes !")),
                                   finalPath);
}

QString Backup::autoBackupTarget(const QString& folder, const QDate& today) {
    const QString stem = today.toString(QStringLiteral("ddMMyyyy"));
    for (int n = 0;; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1_%2.vm1").arg(stem).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

CommandOutcome Backup::prepareRestore(const QString& archive, const QString& dataDir, const Progress& progress) {
    const QString registry = Leftovers::defaultRegistry();
    Leftovers::sweep(registry);
    const QString staging = stagingDir(dataDir);
    const QString files = staging + '/' + kFiles;
    Leftovers run(registry);
    run.add(staging);
    BackupFolder::DelDir(staging);
    const auto abandon = [&](const QString& message) {
        BackupFolder::DelDir(staging);
        run.release(staging);
        return fail(kRestoreTitle, QStringLiteral("Restaurare esuata!\r") + message);
    };
    if (!QDir().mkpath(files))
        return abandon(QStringLiteral("Nu pot scrie pe harddisk!"));

    ArchiveImport::Result result;
    if (const auto failure = CommandError::run([&] {
            Database db(files);
            result = ArchiveImport::run(archive, files, db, staging + '/' + kOlder, ArchiveImport::OnDamage::Abandon,
                                        QStringLiteral("Desfac baza de date..."), progress);
        }))
        return abandon(failure->text);
    if (result.archive.failed())
        return abandon(result.archive.error);
    if (!result.importError.isEmpty())
        return abandon(result.importError);
    // An archive without the register's tables would replace the register with nothing.
    if (!hasRegisterTables(result.tables))
        return abandon(QStringLiteral("Salvarea nu contine tabelele registrului."));
    BackupFolder::DelDir(staging + '/' + kOlder);
    if (!syncToDisk(files + '/' + Database::FileName))
        return abandon(QStringLiteral("Nu pot scrie pe harddisk!"));

    QStringList finalNames;
    for (const QFileInfo& f : QDir(files).entryInfoList(QDir::Files))
        finalNames << f.fileName();
    // From here on the staging is a finished restore, which the next start swaps in.
    run.release(staging);
    if (!writeMarker(staging + '/' + kReady, finalNames))
        return abandon(QStringLiteral("Nu pot scrie pe harddisk!"));
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, QStringLiteral("Informatie"),
                         QStringLiteral("Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !")));
}

bool Backup::restorePending(const QString& dataDir) {
    return QFileInfo::exists(stagingDir(dataDir) + '/' + kReady);
}

CommandOutcome Backup::applyPendingRestore(const QString& dataDir, const QString& bakDir) {
    const CommandOutcome nothingToSay = CommandOutcome::success({});
    const QString staging = stagingDir(dataDir);
    if (!QFileInfo(staging).isDir())
        return nothingToSay;
    const QStringList incoming = readMarker(staging + '/' + kReady);
    if (incoming.isEmpty()) {
        // Never finished: the data folder was not touched.
        BackupFolder::DelDir(staging);
        return nothingToSay;
    }
    const QString journal = Database::FileName + QStringLiteral("-journal");

    // 1. The files about to be replaced are kept in the backup folder.
    if (!QFileInfo::exists(staging + '/' + kBacked)) {
        if (!QDir().mkpath(bakDir) || !BackupFolder::GolesteDir(bakDir))
            return fail(kRestoreTitle, QStringLiteral("Nu pot scrie in %1 !").arg(QDir::toNativeSeparators(bakDir)));
        for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (f.size() == 0)
                continue;
            if (!copyOver(f.absoluteFilePath(), bakDir + '/' + f.fileName()))
                return fail(
                    kRestoreTitle,
                    QStringLiteral("Nu pot copia %1 in %2 !").arg(f.fileName(), QDir::toNativeSeparators(bakDir)));
        }
        if (!writeMarker(staging + '/' + kBacked, {QStringLiteral("ok")}))
            return fail(kRestoreTitle, QStringLiteral("Nu pot scrie pe harddisk!"));
    }

    // 2. An old journal must not be played back into the new database.
    QFile::remove(dataDir + '/' + journal);

    // 3. The new files take their places, each by one rename.
    const QString files = staging + '/' + kFiles;
    for (const QString& name : incoming) {
        const QString from = files + '/' + name;
        if (!QFileInfo::exists(from))
            continue; // moved before an interruption
        if (!renameOver(from, dataDir + '/' + name))
            return fail(kRestoreTitle, QStringLiteral("Fisierul %1 nu poate fi inlocuit!").arg(name));
    }

    // 4. The old files the archive does not hold go (they are in the backup folder); empty files stay.
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.size() == 0)
            continue;
        bool keep = false;
        for (const QString& name : incoming)
            keep = keep || name.compare(f.fileName(), Qt::CaseInsensitive) == 0;
        if (!keep)
            QFile::remove(f.absoluteFilePath());
    }
    // The marker goes first: a staging left half removed by a crash must not be taken for a swap
    // still to do, which would copy the new files over the kept old ones.
    QFile::remove(staging + '/' + kReady);
    BackupFolder::DelDir(staging);
    return nothingToSay;
}

CommandOutcome Backup::openArchive(const QString& archive, const QString& dataDir, const Progress& progress) {
    const QString registry = Leftovers::defaultRegistry();
    Leftovers::sweep(registry);
    Leftovers run(registry);
    // Only a folder that holds nothing yet is this run's to remove if it is killed.
    const bool fresh = QDir(dataDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (fresh)
        run.add(dataDir);
    const QString older = dataDir + QStringLiteral("/.vechi");
    ArchiveImport::Result result;
    if (const auto failure = CommandError::run([&] {
            Database db(dataDir);
            result = ArchiveImport::run(archive, dataDir, db, older, ArchiveImport::OnDamage::KeepWhatWasRead,
                                        QStringLiteral("Deschid baza de date..."), progress);
        }))
        result.importError = failure->text;
    BackupFolder::DelDir(older);
    const QString title = QStringLiteral("Deschidere salvare");
    // What was read stays; a database file that cannot be forced to disk is said, not passed over.
    if (!syncToDisk(dataDir + '/' + Database::FileName) && result.importError.isEmpty())
        result.importError = QStringLiteral("Baza de date din %1 nu poate fi scrisa pe disc.").arg(native(dataDir));
    run.release(dataDir);
    if (result.archive.failed())
        return fail(title, result.archive.error);
    if (!result.importError.isEmpty())
        return fail(title, result.importError);
    return CommandOutcome::success({});
}
