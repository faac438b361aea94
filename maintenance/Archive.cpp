#include "maintenance/Archive.h"

#include "app/CommandFailure.h"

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

[[noreturn]] void fail(const QString& message) {
    throw CommandFailure(UserMessage::box(MessageKind::Error, QStringLiteral("Salvare"), message));
}

} // namespace

void Archive::CompressFiles(const QString& archivePath, const QString& folder, const ArchiveProgress& progress,
                            const ArchiveFilter& filter) {
    const QStringList files = BackupFolder::IncarcaFisiere(folder, filter);
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Arhiva %1 nu poate fi creata: %2")
                 .arg(QDir::toNativeSeparators(archivePath), out.errorString()));
    ArchiveWriter writer(out);
    if (!writer.write(files, progress)) {
        out.cancelWriting();
        fail(writer.errorString());
    }
    if (!out.commit())
        fail(QStringLiteral("Arhiva %1 nu poate fi scrisa: %2")
                 .arg(QDir::toNativeSeparators(archivePath), out.errorString()));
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
