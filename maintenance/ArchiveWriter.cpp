#include "maintenance/ArchiveWriter.h"

#include "maintenance/ArchiveFormat.h"
#include "store/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <limits>
#include <zlib.h>

namespace {

constexpr qsizetype ChunkBytes = 64 * 1024;

// Ends the deflate state on every way out.
class Deflater {
public:
    Deflater() { m_ok = deflateInit(&stream, ArchiveFormat::ZlibLevel) == Z_OK; }
    ~Deflater() {
        if (m_ok)
            deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    bool ok() const { return m_ok; }

    z_stream stream{};

private:
    bool m_ok = false;
};

} // namespace

ArchiveWriter::ArchiveWriter(QIODevice& out) : m_out(out), m_plain(ChunkBytes), m_packed(ChunkBytes) {}

bool ArchiveWriter::fail(const QString& message) {
    m_error = message;
    return false;
}

bool ArchiveWriter::writeInt32(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return m_out.write(bytes, 4) == 4;
}

bool ArchiveWriter::write(const QStringList& files, const ArchiveProgress& progress) {
    m_error.clear();
    const auto count = files.size();
    if (count > ArchiveFormat::MaxEntries)
        return fail(QStringLiteral("Prea multe fisiere pentru o arhiva (%1).").arg(count));
    if (!writeInt32(static_cast<qint32>(count)))
        return fail(QStringLiteral("Arhiva nu poate fi scrisa: %1").arg(m_out.errorString()));
    for (qsizetype i = 0; i < count; ++i) {
        if (progress)
            progress(static_cast<int>(i), static_cast<int>(count));
        if (!writeEntry(files.at(i)))
            return false;
    }
    if (progress)
        progress(static_cast<int>(count), static_cast<int>(count));
    return true;
}

bool ArchiveWriter::writeEntry(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString name = QFileInfo(path).fileName();
    if (const QString problem = ArchiveFormat::nameProblem(name); !problem.isEmpty())
        return fail(QStringLiteral("Fisierul %1 nu poate fi pus in arhiva: %2.").arg(shown, problem));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Fisierul %1 nu poate fi deschis: %2").arg(shown, file.errorString()));
    const qint64 size = file.size();
    if (size > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("Fisierul %1 este prea mare pentru arhiva.").arg(shown));
    const QByteArray nameBytes = Cp1250::encode(name);
    const QString writeError = QStringLiteral("Arhiva nu poate fi scrisa: %1");
    if (!writeInt32(static_cast<qint32>(nameBytes.size())) || m_out.write(nameBytes) != nameBytes.size() ||
        !writeInt32(static_cast<qint32>(size)))
        return fail(writeError.arg(m_out.errorString()));

    Deflater deflater;
    if (!deflater.ok())
        return fail(QStringLiteral("Lipseste memoria pentru arhivare."));
    z_stream& zs = deflater.stream;
    qint64 consumed = 0;
    int flush = Z_NO_FLUSH;
    do {
        if (zs.avail_in == 0 && flush == Z_NO_FLUSH) {
            const qint64 want = qMin<qint64>(ChunkBytes, size - consumed);
            const qint64 got = want > 0 ? file.read(m_plain.data(), want) : 0;
            if (got != want)
                return fail(QStringLiteral("Fisierul %1 nu poate fi citit complet.").arg(shown));
            consumed += got;
            zs.next_in = reinterpret_cast<Bytef*>(m_plain.data());
            zs.avail_in = static_cast<uInt>(got);
            if (consumed == size) {
                // A file that grew while it was read would be stored cut short under a wrong size.
                char probe;
                if (file.read(&probe, 1) != 0)
                    return fail(QStringLiteral("Fisierul %1 s-a modificat in timpul arhivarii.").arg(shown));
                flush = Z_FINISH;
            }
        }
        zs.next_out = reinterpret_cast<Bytef*>(m_packed.data());
        zs.avail_out = static_cast<uInt>(m_packed.size());
        const int rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR)
            return fail(QStringLiteral("Fisierul %1 nu poate fi comprimat.").arg(shown));
        const qint64 out = static_cast<qint64>(m_packed.size()) - zs.avail_out;
        if (out > 0 && m_out.write(m_packed.data(), out) != out)
            return fail(writeError.arg(m_out.errorString()));
        if (rc == Z_STREAM_END)
            return true;
    } while (true);
}
