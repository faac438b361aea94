#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

class QIODevice;

// Deflates the content of archive entries, each into one complete zlib stream at the archive's
// level, and writes the streams and whatever lies between them (entry headers) to a device in
// order.
//
// With no worker threads a stream is made in one pass on the calling thread. With workers it is
// made the way pigz makes its streams: the content is cut into blocks that the workers deflate at
// the same time, each primed with the 32 KiB before it as dictionary (so matches reach back
// across the cut as in one pass) and ended with a full flush on a byte boundary, except the
// last, which ends the stream; the raw blocks are joined behind one zlib header and the Adler-32
// checksums of the blocks are combined into the stream's. The result is one valid zlib stream,
// a little larger than one pass gives (a block header and a flush marker per block). Blocks of
// the next entry are deflated while the last ones of the previous entry are still in work; the
// device receives everything in order, from the calling thread only.
class ArchiveDeflate {
public:
    // threads: 0 for one pass on the calling thread. blockBytes: the content per block.
    ArchiveDeflate(QIODevice& out, int threads, qsizetype blockBytes);
    ~ArchiveDeflate(); // stops the workers; what was not written is dropped
    ArchiveDeflate(const ArchiveDeflate&) = delete;
    ArchiveDeflate& operator=(const ArchiveDeflate&) = delete;

    // Bytes written as they are (an entry header), after everything before them.
    bool writeRaw(QByteArrayView bytes);
    // One entry's content: beginStream(), its bytes through push() in pieces of any size, endStream().
    bool beginStream();
    bool push(QByteArrayView data);
    bool endStream();
    // Waits for the last blocks and writes them.
    bool finish();

    // Why the last call failed: the device refused a write, or zlib failed.
    const QString& errorString() const;

    // The default number of workers: one per processor, none on a single processor.
    static int defaultThreads();
    static constexpr qsizetype DefaultBlockBytes = 4 * 1024 * 1024;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
