#include "maintenance/FolderSink.h"

#include "maintenance/ArchiveFormat.h"

#include <QFile>
#include <QFileInfo>

FolderSink::FolderSink(const QString& folder, const ArchiveFilter& filter)
    : m_folder(folder), m_folderPath(m_folder.absolutePath()), m_filter(filter) {}

bool FolderSink::begin(ArchiveEntry& entry, QString& error) {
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

bool FolderSink::write(QByteArrayView data, QString& error) {
    if (m_file && m_file->write(data.data(), data.size()) != data.size()) {
        error = QStringLiteral("fisierul %1 nu poate fi scris: %2")
                    .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString());
        return false;
    }
    return true;
}

bool FolderSink::finish(bool sound, QString& error) {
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
