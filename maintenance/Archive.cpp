#include "maintenance/Archive.h"

#include "maintenance/ArchiveFormat.h"
#include "maintenance/ArchiveReader.h"
#include "maintenance/ArchiveSink.h"
#include "maintenance/ArchiveWriter.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/FolderSink.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

namespace {

void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

} // namespace

bool Archive::CompressFiles(const QString& archivePath, const QString& folder, QString* error,
                            const ArchiveProgress& progress, const ArchiveFilter& filter) {
    const std::optional<QStringList> files = BackupFolder::IncarcaFisiere(folder, filter, error);
    if (!files)
        return false;
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Arhiva %1 nu poate fi creata: %2")
                            .arg(QDir::toNativeSeparators(archivePath), out.errorString()));
        return false;
    }
    ArchiveWriter writer(out);
    if (!writer.write(*files, progress)) {
        out.cancelWriting();
        setError(error, writer.errorString());
        return false;
    }
    if (!out.commit()) {
        setError(error, QStringLiteral("Arhiva %1 nu poate fi scrisa: %2")
                            .arg(QDir::toNativeSeparators(archivePath), out.errorString()));
        return false;
    }
    return true;
}

ArchiveReport Archive::DecompressFiles(const QString& archivePath, const QString& folder,
                                       const ArchiveProgress& progress, const ArchiveFilter& filter) {
    ArchiveReport report;
    QFile in(archivePath);
    if (!in.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("Arhiva %1 nu poate fi deschisa: %2")
                           .arg(QDir::toNativeSeparators(archivePath), in.errorString());
        return report;
    }
    if (!QDir().mkpath(folder)) {
        report.error = QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(folder));
        return report;
    }
    FolderSink sink(folder, filter);
    return ArchiveReader(in).read(&sink, progress);
}

ArchiveReport Archive::check(const QString& archivePath) {
    QFile in(archivePath);
    if (!in.open(QIODevice::ReadOnly)) {
        ArchiveReport report;
        report.error = QStringLiteral("Arhiva %1 nu poate fi deschisa: %2")
                           .arg(QDir::toNativeSeparators(archivePath), in.errorString());
        return report;
    }
    return check(in);
}

ArchiveReport Archive::check(const QByteArray& archive) {
    QByteArray bytes = archive; // shares the data; QBuffer wants a non-const array
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return check(in);
}

ArchiveReport Archive::check(QIODevice& archive) {
    return ArchiveReader(archive).read();
}
