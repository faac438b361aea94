#include "maintenance/BackupFolder.h"

#include "app/CommandError.h"
#include "app/CommandFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Everything that is not a folder: regular files, links (even dangling ones) and special files.
QFileInfoList nonFolders(const QString& folder) {
    QFileInfoList out;
    const QFileInfoList all = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : all) {
        if (!fi.isDir())
            out.append(fi);
    }
    return out;
}

[[noreturn]] void fail(const QString& message) {
    throw CommandFailure(UserMessage::box(MessageKind::Error, QStringLiteral("Salvare"), message));
}

} // namespace

QStringList BackupFolder::IncarcaFisiere(const QString& folder, const ArchiveFilter& filter) {
    QStringList files = DataFiles(folder, filter);
    if (files.isEmpty())
        fail(QStringLiteral("Directorul %1 nu contine niciun fisier de salvat.").arg(QDir::toNativeSeparators(folder)));
    return files;
}

QStringList BackupFolder::DataFiles(const QString& folder, const ArchiveFilter& filter) {
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        fail(QStringLiteral("Directorul %1 nu exista.").arg(shownFolder));
    QStringList files;
    for (const QFileInfo& fi : nonFolders(folder)) {
        if (filter.excludes(fi.fileName()))
            continue;
        const bool dangling = fi.isSymLink() && !fi.exists();
        // Pipes, sockets and devices are not data; opening a pipe would wait forever.
        if (!dangling && !fi.isFile())
            continue;
        QFile file(fi.filePath());
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Fisierul %1 nu poate fi deschis: %2")
                     .arg(QDir::toNativeSeparators(fi.filePath()), file.errorString()));
        if (file.size() > 0)
            files.append(fi.filePath());
    }
    return files;
}

bool BackupFolder::GolesteDir(const QString& folder) {
    bool all = true;
    for (const QFileInfo& fi : nonFolders(folder)) {
        if (!QFile::remove(fi.filePath()))
            all = false;
    }
    return all;
}

bool BackupFolder::DelDir(const QString& folder) {
    const QFileInfo fi(folder);
    if (fi.isSymLink())
        return QFile::remove(folder); // the link goes, never what it points to
    if (!fi.exists())
        return true;
    return fi.isDir() && QDir(folder).removeRecursively();
}

QString BackupFolder::Snapshot(const QString& dataDir, const QString& parentDir, const ArchiveFilter& filter) {
    if (!QDir().mkpath(parentDir))
        fail(QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(parentDir)));
    QString snapshot;
    for (int n = 0; n <= MaxSnapshotSlot && snapshot.isEmpty(); ++n) {
        const QString candidate = QDir(parentDir).filePath(QStringLiteral("HLX%1").arg(n));
        if (DelDir(candidate) && QDir().mkdir(candidate))
            snapshot = candidate;
    }
    if (snapshot.isEmpty())
        fail(QStringLiteral("Nu exista un director temporar liber in %1.").arg(QDir::toNativeSeparators(parentDir)));
    QString problem;
    const auto failure = CommandError::run([&] {
        for (const QString& source : IncarcaFisiere(dataDir, filter)) {
            const QString target = QDir(snapshot).filePath(QFileInfo(source).fileName());
            QFile file(source);
            if (!file.copy(target))
                fail(QStringLiteral("Fisierul %1 nu poate fi copiat: %2")
                         .arg(QDir::toNativeSeparators(source), file.errorString()));
        }
    });
    if (failure) {
        // No half copy is left behind.
        DelDir(snapshot);
        throw CommandFailure(*failure);
    }
    return snapshot;
}
