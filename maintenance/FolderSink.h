#pragma once

#include "maintenance/ArchiveFilter.h"
#include "maintenance/ArchiveSink.h"

#include <QDir>
#include <QSaveFile>
#include <memory>

// Writes each entry of an archive into a folder through a save file, so a damaged entry never
// leaves a partial file in the folder nor replaces a good one. Names the filter excludes are
// verified but not written.
class FolderSink : public ArchiveSink {
public:
    FolderSink(const QString& folder, const ArchiveFilter& filter);

    bool begin(ArchiveEntry& entry, QString& error) override;
    bool write(QByteArrayView data, QString& error) override;
    bool finish(bool sound, QString& error) override;

private:
    QDir m_folder;
    QString m_folderPath;
    ArchiveFilter m_filter;
    std::unique_ptr<QSaveFile> m_file;
};
