#include "maintenance/ArchiveWriter.h"

#include "maintenance/ArchiveFormat.h"
#include "store/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <limits>
#include <vector>

namespace {

constexpr qsizetype ReadBytes = 256 * 1024;

} // namespace

ArchiveWriter::ArchiveWriter(QIODevice& out) : ArchiveWriter(out, Options()) {}

ArchiveWriter::ArchiveWriter(QIODevice& out, Options options) : m_out(out), m_options(options) {}

ArchiveWriter::~ArchiveWriter() = default;

bool ArchiveWriter::fail(const QString& message) {
    if (!m_failed)
        m_error = message;
    m_failed = true;
    return false;
}

bool ArchiveWriter::failDeflate() {
    return fail(m_deflate->errorString());
}

bool ArchiveWriter::writeInt32(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return m_deflate->writeRaw(QByteArrayView(bytes, 4));
}

bool ArchiveWriter::begin(int count) {
    m_error.clear();
    m_failed = false;
    m_written = 0;
    m_count = count;
    if (count < 0 || count > ArchiveFormat::MaxEntries)
        return fail(QStringLiteral("Prea multe fisiere pentru o arhiva (%1).").arg(count));
    m_deflate = std::make_unique<ArchiveDeflate>(m_out, m_options.threads, m_options.blockBytes);
    if (!writeInt32(static_cast<qint32>(count)))
        return failDeflate();
    return true;
}

bool ArchiveWriter::writeHeader(const QString& name, qint64 size, const QString& shown) {
    if (m_failed || !m_deflate)
        return fail(QStringLiteral("Arhiva nu a fost inceputa."));
    if (m_written >= m_count)
        return fail(QStringLiteral("Arhiva are mai multe fisiere decat a anuntat (%1).").arg(m_count));
    if (const QString problem = ArchiveFormat::nameProblem(name); !problem.isEmpty())
        return fail(QStringLiteral("Fisierul %1 nu poate fi pus in arhiva: %2.").arg(shown, problem));
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("Fisierul %1 este prea mare pentru arhiva.").arg(shown));
    const QByteArray nameBytes = Cp1250::encode(name);
    if (!writeInt32(static_cast<qint32>(nameBytes.size())) || !m_deflate->writeRaw(nameBytes) ||
        !writeInt32(static_cast<qint32>(size)))
        return failDeflate();
    return true;
}

bool ArchiveWriter::addEntry(const QString& name, qint64 size, const std::function<bool(const Push&)>& produce) {
    if (!writeHeader(name, size, name))
        return false;
    if (!m_deflate->beginStream())
        return failDeflate();
    qint64 pushed = 0;
    bool tooMuch = false;
    const Push push = [&](QByteArrayView data) {
        if (m_failed)
            return false;
        if (data.size() > size - pushed) {
            tooMuch = true;
            return false;
        }
        pushed += data.size();
        return m_deflate->push(data) || failDeflate();
    };
    const bool produced = produce(push);
    if (m_failed)
        return false;
    if (tooMuch || (produced && pushed != size))
        return fail(QStringLiteral("Fisierul %1 s-a modificat in timpul arhivarii.").arg(name));
    if (!produced) {
        m_failed = true; // the producer's own reason stands
        return false;
    }
    if (!m_deflate->endStream())
        return failDeflate();
    ++m_written;
    return true;
}

bool ArchiveWriter::addFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Fisierul %1 nu poate fi deschis: %2").arg(shown, file.errorString()));
    const qint64 size = file.size();
    if (!writeHeader(QFileInfo(path).fileName(), size, shown))
        return false;
    if (!m_deflate->beginStream())
        return failDeflate();
    std::vector<char> buffer(static_cast<size_t>(qMin<qint64>(ReadBytes, qMax<qint64>(size, 1))));
    qint64 consumed = 0;
    while (consumed < size) {
        const qint64 want = qMin<qint64>(static_cast<qint64>(buffer.size()), size - consumed);
        if (file.read(buffer.data(), want) != want)
            return fail(QStringLiteral("Fisierul %1 nu poate fi citit complet.").arg(shown));
        consumed += want;
        if (!m_deflate->push(QByteArrayView(buffer.data(), want)))
            return failDeflate();
    }
    // A file that grew while it was read would be stored cut short under a wrong size.
    char probe;
    if (file.read(&probe, 1) != 0)
        return fail(QStringLiteral("Fisierul %1 s-a modificat in timpul arhivarii.").arg(shown));
    if (!m_deflate->endStream())
        return failDeflate();
    ++m_written;
    return true;
}

bool ArchiveWriter::finish() {
    if (m_failed || !m_deflate)
        return false;
    if (m_written != m_count)
        return fail(QStringLiteral("Arhiva are %1 fisiere in loc de %2.").arg(m_written).arg(m_count));
    if (!m_deflate->finish())
        return failDeflate();
    return true;
}

bool ArchiveWriter::write(const QStringList& files, const ArchiveProgress& progress) {
    const auto count = files.size();
    if (count > ArchiveFormat::MaxEntries) {
        m_error = QStringLiteral("Prea multe fisiere pentru o arhiva (%1).").arg(count);
        return false;
    }
    if (!begin(static_cast<int>(count)))
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (progress)
            progress(static_cast<int>(i), static_cast<int>(count));
        if (!addFile(files.at(i)))
            return false;
    }
    if (!finish())
        return false;
    if (progress)
        progress(static_cast<int>(count), static_cast<int>(count));
    return true;
}
