#pragma once

#include "maintenance/ArchiveProgress.h"
#include "maintenance/ArchiveReport.h"

#include <vector>

class ArchiveSink;
class QIODevice;

// Reads a ".vm1" archive from a random-access device (a file or a buffer), trusting nothing in
// it: every count and length is checked against the bytes that remain before it is used, names
// are checked before anyone sees them, and content is inflated in fixed chunks, so a damaged or
// hostile file ends the reading with a message naming the entry, never with a crash, a huge
// allocation or a write outside the target.
class ArchiveReader {
public:
    explicit ArchiveReader(QIODevice& in);

    // Walks the whole archive. The content of each entry goes to the sink; without a sink the
    // entries are only verified.
    ArchiveReport read(ArchiveSink* sink = nullptr, const ArchiveProgress& progress = {});

private:
    qint64 remaining() const;
    bool readInt32(qint32& value);
    // Reads one entry; returns the reason it is unusable, or empty.
    QString readEntry(ArchiveEntry& entry, ArchiveSink* sink);
    QString inflateEntry(ArchiveEntry& entry, ArchiveSink* sink);

    QIODevice& m_in;
    std::vector<char> m_packed;
    std::vector<char> m_plain;
};
