#include "maintenance/ArchiveReader.h"

#include "maintenance/ArchiveFormat.h"
#include "maintenance/ArchiveSink.h"
#include "store/Cp1250.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qsizetype ChunkBytes = 64 * 1024;

// Ends the inflate state on every way out.
class Inflater {
public:
    Inflater() { m_ok = inflateInit(&stream) == Z_OK; }
    ~Inflater() {
        if (m_ok)
            inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool ok() const { return m_ok; }

    z_stream stream{};

private:
    bool m_ok = false;
};

QString entryLabel(const ArchiveEntry& entry) {
    if (entry.name.isEmpty())
        return QStringLiteral("Intrarea %1").arg(entry.number);
    return QStringLiteral("Intrarea %1 (\"%2\")").arg(entry.number).arg(ArchiveFormat::printableName(entry.name));
}

} // namespace

ArchiveReader::ArchiveReader(QIODevice& in) : m_in(in), m_packed(ChunkBytes), m_plain(ChunkBytes) {}

qint64 ArchiveReader::remaining() const {
    return m_in.size() - m_in.pos();
}

bool ArchiveReader::readInt32(qint32& value) {
    char bytes[4];
    if (remaining() < 4 || m_in.read(bytes, 4) != 4)
        return false;
    value = qFromLittleEndian<qint32>(bytes);
    return true;
}

ArchiveReport ArchiveReader::read(ArchiveSink* sink, const ArchiveProgress& progress) {
    ArchiveReport report;
    if (!m_in.isOpen() || !m_in.isReadable() || m_in.isSequential()) {
        report.error = QStringLiteral("Arhiva nu poate fi citita.");
        return report;
    }
    qint32 count = 0;
    if (!readInt32(count)) {
        report.error = QStringLiteral("Arhiva este prea scurta: lipseste numarul de fisiere.");
        return report;
    }
    report.count = count;
    if (count < 0 || count > ArchiveFormat::MaxEntries || qint64(count) * ArchiveFormat::MinEntryBytes > remaining()) {
        report.error = QStringLiteral("Arhiva declara %1 fisiere, numar imposibil pentru marimea ei.").arg(count);
        return report;
    }
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        ArchiveEntry& entry = report.entries.emplace_back();
        entry.number = i + 1;
        entry.error = readEntry(entry, sink);
        if (!entry.ok()) {
            report.error = entryLabel(entry) + QStringLiteral(": ") + entry.error + QLatin1Char('.');
            return report;
        }
    }
    if (const qint64 extra = remaining(); extra > 0) {
        report.error = count == 0 ? QStringLiteral("Arhiva fara fisiere are %1 octeti in plus.").arg(extra)
                                  : QStringLiteral("%1 este urmata de %2 octeti straini.")
                                        .arg(entryLabel(report.entries.constLast()))
                                        .arg(extra);
        return report;
    }
    if (progress)
        progress(count, count);
    return report;
}

QString ArchiveReader::readEntry(ArchiveEntry& entry, ArchiveSink* sink) {
    qint32 nameLength = 0;
    if (!readInt32(nameLength))
        return QStringLiteral("arhiva se termina inaintea intrarii");
    if (nameLength <= 0 || nameLength > ArchiveFormat::MaxNameBytes)
        return QStringLiteral("lungimea numelui (%1) nu este valida").arg(nameLength);
    if (nameLength + 4 + 8 > remaining())
        return QStringLiteral("numele depaseste sfarsitul arhivei");
    const QByteArray nameBytes = m_in.read(nameLength);
    if (nameBytes.size() != nameLength)
        return QStringLiteral("numele nu poate fi citit");
    entry.name = Cp1250::decode(nameBytes);
    if (const QString problem = ArchiveFormat::nameProblem(entry.name); !problem.isEmpty())
        return problem;
    qint32 size = 0;
    if (!readInt32(size))
        return QStringLiteral("arhiva se termina inaintea dimensiunii");
    if (size < 0)
        return QStringLiteral("dimensiunea (%1) nu este valida").arg(size);
    entry.size = size;

    QString error;
    if (sink && !sink->begin(entry, error))
        return error;
    const QString fault = inflateEntry(entry, entry.excluded ? nullptr : sink);
    if (sink && !sink->finish(fault.isEmpty(), error) && fault.isEmpty())
        return error;
    return fault;
}

QString ArchiveReader::inflateEntry(ArchiveEntry& entry, ArchiveSink* sink) {
    Inflater inflater;
    if (!inflater.ok())
        return QStringLiteral("lipseste memoria pentru dezarhivare");
    z_stream& zs = inflater.stream;
    qint64 produced = 0;
    QString error;
    for (;;) {
        if (zs.avail_in == 0) {
            const qint64 got = m_in.read(m_packed.data(), qMin<qint64>(ChunkBytes, remaining()));
            if (got <= 0)
                return QStringLiteral("arhiva se termina inainte de sfarsitul datelor");
            zs.next_in = reinterpret_cast<Bytef*>(m_packed.data());
            zs.avail_in = static_cast<uInt>(got);
        }
        zs.next_out = reinterpret_cast<Bytef*>(m_plain.data());
        zs.avail_out = static_cast<uInt>(m_plain.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const qsizetype out = static_cast<qsizetype>(m_plain.size()) - zs.avail_out;
        if (out > 0) {
            produced += out;
            if (produced > entry.size)
                return QStringLiteral("datele depasesc dimensiunea declarata de %1 octeti").arg(entry.size);
            if (sink && !sink->write(QByteArrayView(m_plain.data(), out), error))
                return error;
        }
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_in == 0)) {
            const QString detail = zs.msg ? QString::fromLatin1(zs.msg) : QString::number(rc);
            return QStringLiteral("datele sunt deteriorate (%1)").arg(detail);
        }
    }
    // The stream ended inside the last chunk read; the next entry starts right after it.
    if (zs.avail_in > 0 && !m_in.seek(m_in.pos() - zs.avail_in))
        return QStringLiteral("arhiva nu poate fi repozitionata");
    if (produced != entry.size)
        return QStringLiteral("datele au %1 octeti in loc de %2").arg(produced).arg(entry.size);
    return {};
}
