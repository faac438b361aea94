#include "maintenance/Archive.h"

#include "maintenance/ArchiveFormat.h"
#include "maintenance/ArchiveReader.h"
#include "maintenance/ArchiveSink.h"
#include "maintenance/ArchiveWriter.h"
#include "maintenance/BackupFolder.h"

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

// Writes each entry through a save file, so a damaged entry never leaves a partial file in the
// folder nor replaces a good one.
class FolderSink : public ArchiveSink {
public:
    FolderSink(const QString& folder, const ArchiveFilter& filter) : m_folder(folder), m_filter(filter) {}

    bool begin(ArchiveEntry& entry, QString& error) override {
        m_file.reset();
        if (m_filter.excludes(entry.name)) {
            entry.excluded = true;
            return true;
        }
        const QString path = m_folder.filePath(entry.name);
        // The reader already refused names that could leave the folder; this holds even if it did not.
        if (!ArchiveFormat::nameProblem(entry.name).isEmpty() || QFileInfo(path).absolutePath() != m_folderPath) {
            error = QStringLiteral("numele iese din directorul de destinatie");
            return false;
        }
        // A link already in the folder is replaced, not followed to where it points.
        if (QFileInfo(path).isSymLink())
            QFile::remove(path);
        m_file = std::make_unique<QSaveFile>(path);
        if (!m_file->open(QIODevice::WriteOnly)) {
            error = QStringLiteral("fisierul %1 nu poate fi creat: %2")
                        .arg(QDir::toNativeSeparators(path), m_file->errorString());
            m_file.reset();
            return false;
        }
        return true;
    }

    bool write(QByteArrayView data, QString& error) override {
        if (m_file && m_file->write(data.data(), data.size()) != data.size()) {
            error = QStringLiteral("fisierul %1 nu poate fi scris: %2")
                        .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString());
            return false;
        }
        return true;
    }

    bool finish(bool sound, QString& error) override {
        if (!m_file)
            return true;
        std::unique_ptr<QSaveFile> file = std::move(m_file);
        if (!sound) {
            file->cancelWriting();
            return true;
        }
        if (!file->commit()) {
            error = QStringLiteral("fisierul %1 nu poate fi scris: %2")
                        .arg(QDir::toNativeSeparators(file->fileName()), file->errorString());
            return false;
        }
        return true;
    }

private:
    QDir m_folder;
    QString m_folderPath = m_folder.absolutePath();
    const ArchiveFilter& m_filter;
    std::unique_ptr<QSaveFile> m_file;
};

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
