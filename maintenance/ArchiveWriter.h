#pragma once

#include "maintenance/ArchiveDeflate.h"
#include "maintenance/ArchiveProgress.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

// Writes a ".vm1" archive to a device, entry by entry. An entry's content is deflated as it
// comes, either read from a file or pushed in pieces by whoever makes it (a table exported
// straight from the database), so no scratch file is needed and memory stays small whatever the
// size of the tables. The deflating is ArchiveDeflate's: one pass on this thread, or blocks on
// worker threads joined into the same single zlib stream per entry.
class ArchiveWriter {
public:
    struct Options {
        int threads = ArchiveDeflate::defaultThreads(); // 0: one pass on the calling thread
        qsizetype blockBytes = ArchiveDeflate::DefaultBlockBytes;
    };

    explicit ArchiveWriter(QIODevice& out);
    ArchiveWriter(QIODevice& out, Options options);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // Writes the files in the order given, each under its own file name. Stops at the first
    // file that cannot be stored; the device then holds a partial archive the caller discards.
    bool write(const QStringList& files, const ArchiveProgress& progress = {});

    // The same, entry by entry: begin() with the number of entries, each entry, then finish().
    // After a failure every later call fails; the device holds a partial archive.
    bool begin(int count);
    // A file's content under its own name. A file that changes size while it is read is refused.
    bool addFile(const QString& path);
    // `size` bytes under `name`, which `produce` pushes through the function it is given; that
    // function returns false once the archive cannot take more. `produce` returns false to give
    // up (for a reason of its own); then this fails too, with errorString() left empty when the
    // archive itself had no fault.
    using Push = std::function<bool(QByteArrayView)>;
    bool addEntry(const QString& name, qint64 size, const std::function<bool(const Push&)>& produce);
    bool finish();

    const QString& errorString() const { return m_error; }

private:
    bool writeInt32(qint32 value);
    bool writeHeader(const QString& name, qint64 size, const QString& shown);
    bool fail(const QString& message);
    bool failDeflate();

    QIODevice& m_out;
    Options m_options;
    std::unique_ptr<ArchiveDeflate> m_deflate;
    int m_count = 0;
    int m_written = 0;
    QString m_error;
    bool m_failed = false;
};
