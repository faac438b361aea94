#pragma once

#include "maintenance/ArchiveReport.h"

#include <QByteArrayView>
#include <QString>

// Receives the content of the entries while an archive is read. Each call returns false with a
// reason to stop the reading.
class ArchiveSink {
public:
    virtual ~ArchiveSink() = default;

    // An entry whose header passed every check is about to be inflated. The sink may mark it
    // excluded and then receives nothing for it.
    virtual bool begin(ArchiveEntry& entry, QString& error) = 0;
    virtual bool write(QByteArrayView data, QString& error) = 0;
    // The content is complete and matches its size (sound), or the entry is damaged and whatever
    // was received must be thrown away.
    virtual bool finish(bool sound, QString& error) = 0;
};
