#include "maintenance/BackupFolder.h"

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

void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

} // namespace

std::optional<QStringList> BackupFolder::IncarcaFisiere(const QString& folder, const ArchiveFilter& filter,
                                                        QString* error) {
    std::optional<QStringList> files = DataFiles(folder, filter, error);
    if (files && files->isEmpty()) {
        setError(
            error,
            QStringLiteral("Directorul %1 nu contine niciun fisier de salvat.").arg(QDir::toNativeSeparators(folder)));
        return std::nullopt;
    }
    return files;
}

std::optional<QStringList> BackupFolder::DataFiles(const QString& folder, const ArchiveFilter& filter, QString* error) {
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir()) {
        setError(error, QStringLiteral("Directorul %1 nu exista.").arg(shownFolder));
        return std::nullopt;
    }
    QStringList files;
    for (const QFileInfo& fi : nonFolders(folder)) {
        if (filter.excludes(fi.fileName()))
            continue;
        const bool dangling = fi.isSymLink() && !fi.exists();
        // Pipes, sockets and devices are not data; opening a pipe would wait forever.
        if (!dangling && !fi.isFile())
            continue;
        QFile file(fi.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Fisierul %1 nu poate fi deschis: %2")
                                .arg(QDir::toNativeSeparators(fi.filePath()), file.errorString()));
            return std::nullopt;
        }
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

QString BackupFolder::Snapshot(const QString& dataDir, const QString& parentDir, const ArchiveFilter& filter,
                               QString* error) {
    if (!QDir().mkpath(parentDir)) {
        setError(error, QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(parentDir)));
        return {};
    }
    QString snapshot;
    for (int n = 0; n <= MaxSnapshotSlot && snapshot.isEmpty(); ++n) {
        const QString candidate = QDir(parentDir).filePath(QStringLiteral("HLX%1").arg(n));
        if (DelDir(candidate) && QDir().mkdir(candidate))
            snapshot = candidate;
    }
    if (snapshot.isEmpty()) {
        setError(
            error,
            QStringLiteral("Nu exista un director temporar liber in %1.").arg(QDir::toNativeSeparators(parentDir)));
        return {};
    }
    const std::optional<QStringList> files = IncarcaFisiere(dataDir, filter, error);
    if (!files) {
        DelDir(snapshot);
        return {};
    }
    for (const QString& source : *files) {
        const QString target = QDir(snapshot).filePath(QFileInfo(source).fileName());
        QFile file(source);
        if (!file.copy(target)) {
            setError(error, QStringLiteral("Fisierul %1 nu poate fi copiat: %2")
                                .arg(QDir::toNativeSeparators(source), file.errorString()));
            DelDir(snapshot);
            return {};
        }
    }
    return snapshot;
}
