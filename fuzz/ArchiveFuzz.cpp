// Feeds arbitrary bytes to the backup archive reader. Besides crashes and sanitizer reports it
// checks what the reader promises its sink: only names that stay inside the target folder,
// and never more content than an entry declares.
#include "maintenance/ArchiveFormat.h"
#include "maintenance/ArchiveReader.h"
#include "maintenance/ArchiveSink.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

class ConfinedSink : public ArchiveSink {
public:
    bool begin(ArchiveEntry& entry, QString&) override {
        const QString target = QStringLiteral("/target");
        const QString path = QDir::cleanPath(target + QLatin1Char('/') + entry.name);
        if (entry.name.isEmpty() || entry.name.contains(QLatin1Char('/')) || entry.name.contains(QLatin1Char('\\')) ||
            entry.name.contains(QChar(0)) || entry.name == QLatin1String("..") || !path.startsWith(target + '/') ||
            !ArchiveFormat::nameProblem(entry.name).isEmpty())
            std::abort();
        m_size = entry.size;
        m_received = 0;
        return true;
    }
    bool write(QByteArrayView data, QString&) override {
        m_received += data.size();
        if (m_received > m_size)
            std::abort();
        return true;
    }
    bool finish(bool sound, QString&) override {
        if (sound && m_received != m_size)
            std::abort();
        return true;
    }

private:
    qint64 m_size = 0;
    qint64 m_received = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ConfinedSink sink;
    const ArchiveReport report = ArchiveReader(in).read(&sink);
    // Only the last entry may carry the fault, and a sound archive has as many entries as it declares.
    for (qsizetype i = 0; i + 1 < report.entries.size(); ++i) {
        if (!report.entries.at(i).ok())
            std::abort();
    }
    if (!report.failed() && report.entries.size() != report.count)
        std::abort();
    return 0;
}
