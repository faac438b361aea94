#include "maintenance/Backup.h"

#include "maintenance/Archive.h"
#include "maintenance/BackupFolder.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Dbf.h"
#include "store/DbfExchange.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

namespace {

const QString kReady = QStringLiteral("READY");
const QString kBacked = QStringLiteral("BACKED");
const QString kFiles = QStringLiteral("files");

void report(const Backup::Progress& p, const QString& stage, int done, int total) {
    if (p)
        p(stage, done, total);
}

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// The dBase files that become rows of the database when an archive is opened: the register
// tables and the pictures table of older layouts.
bool isTableFile(const QString& fileName) {
    if (fileName.compare(QStringLiteral("Cap2BPoze.dbf"), Qt::CaseInsensitive) == 0)
        return true;
    for (const Table& t : Schema::tables()) {
        if (t.file.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void removeTableFiles(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) {
        if (isTableFile(f.fileName()))
            QFile::remove(f.absoluteFilePath());
    }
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

// Builds the database of a folder of unpacked archive files from its tables.
bool importFolder(const QString& folder, QString* error, const Backup::Progress& progress) {
    try {
        Database db(folder);
        TableCreator::createMissingTables(db);
        const DbfExchange::ImportReport r = DbfExchange::importTables(db, folder, [&](int done, int total) {
            report(progress, QStringLiteral("Desfac baza de date..."), done, total);
        });
        if (!r.ok)
            return fail(error, r.error);
    } catch (const DbError& e) {
        return fail(error, e.message());
    }
    removeTableFiles(folder);
    return true;
}

} // namespace

QString Backup::stagingDir(const QString& dataDir) {
    return dataDir + QStringLiteral("/.restaurare");
}

bool Backup::WriteArchive(Database& db, const QString& dataDir, const QString& target, const QString& scratchParent,
                          QString* error, const Progress& progress) {
    report(progress, QStringLiteral("Pregatesc datele..."), 0, 1);
    QString why;
    const QString snapshot = BackupFolder::Snapshot(dataDir, scratchParent, ArchiveFilter::defaults(), &why);
    if (snapshot.isEmpty())
        return fail(error, QStringLiteral("Nu pot scrie pe harddisk!!") + (why.isEmpty() ? QString() : "\r" + why));
    // Table files of an older layout left in the folder would stand beside the fresh ones.
    removeTableFiles(snapshot);
    bool ok = DbfExchange::exportTables(db, snapshot, &why, [&](int done, int total) {
        report(progress, QStringLiteral("Salvez datele..."), done, total);
    });
    if (ok) {
        const QFileInfoList tables =
            QDir(snapshot).entryInfoList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files);
        for (const QFileInfo& t : tables)
            Dbf::DropProductionIndex(t.absoluteFilePath());
        ok = Archive::CompressFiles(target, snapshot, &why, [&](int done, int total) {
            report(progress, QStringLiteral("Salvez datele..."), done, total);
        });
    }
    BackupFolder::DelDir(snapshot);
    return ok || fail(error, why);
}

QString Backup::autoBackupTarget(const QString& folder, const QDate& today) {
    const QString stem = today.toString(QStringLiteral("ddMMyyyy"));
    for (int n = 0;; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1_%2.vm1").arg(stem).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool Backup::prepareRestore(const QString& archive, const QString& dataDir, QString* error, const Progress& progress) {
    const QString staging = stagingDir(dataDir);
    const QString files = staging + '/' + kFiles;
    BackupFolder::DelDir(staging);
    if (!QDir().mkpath(files))
        return fail(error, QStringLiteral("Nu pot scrie pe harddisk!"));
    const auto abandon = [&](const QString& message) {
        BackupFolder::DelDir(staging);
        return fail(error, message);
    };

    const ArchiveReport unpacked = Archive::DecompressFiles(archive, files, [&](int done, int total) {
        report(progress, QStringLiteral("Desfac baza de date..."), done, total);
    });
    if (unpacked.failed())
        return abandon(unpacked.error);
    QStringList names;
    bool hasRegister = false;
    for (const QFileInfo& f : QDir(files).entryInfoList(QDir::Files)) {
        if (f.size() == 0)
            continue;
        names << f.fileName();
        for (const char* key : {"Volume.DBF", "Identificare.DBF"})
            hasRegister = hasRegister || f.fileName().compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    }
    // An archive without the register's tables would replace the register with nothing.
    if (!hasRegister)
        return abandon(QStringLiteral("Salvarea nu contine tabelele registrului."));

    QString why;
    if (!importFolder(files, &why, progress))
        return abandon(why);
    QStringList finalNames;
    for (const QFileInfo& f : QDir(files).entryInfoList(QDir::Files))
        finalNames << f.fileName();
    if (!writeMarker(staging + '/' + kReady, finalNames))
        return abandon(QStringLiteral("Nu pot scrie pe harddisk!"));
    return true;
}

bool Backup::restorePending(const QString& dataDir) {
    return QFileInfo::exists(stagingDir(dataDir) + '/' + kReady);
}

bool Backup::applyPendingRestore(const QString& dataDir, const QString& bakDir, QString* error) {
    const QString staging = stagingDir(dataDir);
    if (!QFileInfo(staging).isDir())
        return true;
    const QStringList incoming = readMarker(staging + '/' + kReady);
    if (incoming.isEmpty()) {
        // Never finished: the data folder was not touched.
        BackupFolder::DelDir(staging);
        return true;
    }
    const QString journal = Database::FileName + QStringLiteral("-journal");

    // 1. The files about to be replaced are kept in the backup folder.
    if (!QFileInfo::exists(staging + '/' + kBacked)) {
        if (!QDir().mkpath(bakDir) || !BackupFolder::GolesteDir(bakDir))
            return fail(error, QStringLiteral("Nu pot scrie in %1 !").arg(QDir::toNativeSeparators(bakDir)));
        for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (f.size() == 0)
                continue;
            if (!copyOver(f.absoluteFilePath(), bakDir + '/' + f.fileName()))
                return fail(
                    error,
                    QStringLiteral("Nu pot copia %1 in %2 !").arg(f.fileName(), QDir::toNativeSeparators(bakDir)));
        }
        if (!writeMarker(staging + '/' + kBacked, {QStringLiteral("ok")}))
            return fail(error, QStringLiteral("Nu pot scrie pe harddisk!"));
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
            return fail(error, QStringLiteral("Fisierul %1 nu poate fi inlocuit!").arg(name));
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
    BackupFolder::DelDir(staging);
    return true;
}

bool Backup::openArchive(const QString& archive, const QString& dataDir, QString* error, const Progress& progress) {
    const ArchiveReport unpacked = Archive::DecompressFiles(archive, dataDir, [&](int done, int total) {
        report(progress, QStringLiteral("Deschid baza de date..."), done, total);
    });
    QString why;
    const bool imported = importFolder(dataDir, &why, progress);
    if (unpacked.failed())
        return fail(error, unpacked.error);
    return imported || fail(error, why);
}
