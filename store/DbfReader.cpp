#include "store/DbfReader.h"

#include "store/DbfError.h"

#include "store/Cp1250.h"
#include "store/DbfText.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

using namespace DbfText;

// Header sizes of the two descriptor layouts: level 3 (dBase III/IV/5) and level 7.
constexpr int kLevel3Prefix = 32;
constexpr int kLevel3Descriptor = 32;
constexpr int kLevel7Prefix = 68;
constexpr int kLevel7Descriptor = 48;
constexpr char kHeaderEnd = '\x0D';

quint8 byteAt(const QByteArray& bytes, int offset) {
    return static_cast<quint8>(bytes.at(offset));
}

// Number text as dBase writes it: sign, digits, an optional point (some writers use a comma)
// and, in F fields, an exponent. Anything else is not a number.
bool parseNumber(QByteArrayView t, QVariant& value) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '-' || t[i] == '+'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    bool fraction = false;
    if (i < n && (t[i] == '.' || t[i] == ',')) {
        fraction = true;
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        fraction = true;
        ++i;
        if (i < n && (t[i] == '-' || t[i] == '+'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;

    QByteArray text = t.toByteArray();
    if (!fraction) {
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok) {
            value = whole;
            return true;
        }
        // More digits than 64 bits hold (an N field may be 20 wide): kept as a double.
    }
    text.replace(',', '.');
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

} // namespace

DbfReader::DbfReader() = default;
DbfReader::~DbfReader() = default;

void DbfReader::open(const QString& path) {
    close();
    m_name = QDir::toNativeSeparators(path);
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        const QString why = m_file->errorString();
        m_file.reset();
        throw DbfError(QStringLiteral("Fisierul %1 nu poate fi deschis: %2").arg(m_name, why));
    }
    m_device = m_file.get();
    start();
}

void DbfReader::open(QIODevice* device, const QString& name) {
    close();
    m_name = name;
    m_device = device;
    if (!device || !device->isOpen() || !device->isReadable()) {
        m_device = nullptr;
        fail(QStringLiteral("sursa nu este deschisa pentru citire"));
    }
    start();
}

void DbfReader::close() {
    m_file.reset();
    m_device = nullptr;
    m_failed = false;
    m_fields.clear();
    m_offsets.clear();
    m_level = 0;
    m_versionByte = 0;
    m_lastUpdate = QDate();
    m_productionIndex = false;
    m_languageDriver = 0;
    m_recordCount = 0;
    m_headerLength = 0;
    m_recordLength = 0;
    m_nextRecord = 0;
    m_record.clear();
    m_recordAt = 0;
}

void DbfReader::fail(const QString& reason) {
    // Nothing more is read after a fault: the position in the file is no longer known.
    m_failed = true;
    throw DbfError(QStringLiteral("Fisierul %1 nu poate fi citit: %2.").arg(m_name, reason));
}

void DbfReader::start() {
    // A pipe or socket has no size to check the header against.
    if (m_device->isSequential())
        fail(QStringLiteral("nu este un fisier"));
    readHeader();
    m_record.clear();
    m_recordAt = 0;
    if (!m_device->seek(m_headerLength))
        fail(QStringLiteral("inregistrarile nu pot fi gasite"));
}

void DbfReader::readHeader() {
    const qint64 fileSize = m_device->size();
    if (!m_device->seek(0))
        fail(QStringLiteral("antetul nu poate fi citit"));
    QByteArray head = m_device->read(kLevel3Prefix);
    if (head.size() < kLevel3Prefix)
        fail(QStringLiteral("antetul este incomplet"));

    m_versionByte = byteAt(head, 0);
    // The low three bits carry the file level; the others only announce memo or SQL files.
    switch (m_versionByte & 0x07) {
    case 3:
        m_level = 3;
        break;
    case 4:
        m_level = 7;
        break;
    default:
        fail(QStringLiteral("formatul 0x%1 nu este un tabel dBase III, IV, 5 sau 7")
                 .arg(uint(m_versionByte), 2, 16, QLatin1Char('0')));
    }
    // FoxPro and Visual FoxPro share some of those bits but lay their files out differently.
    if (m_versionByte == 0x30 || m_versionByte == 0x31 || m_versionByte == 0x32 || m_versionByte == 0xF5 ||
        m_versionByte == 0xFB)
        fail(QStringLiteral("formatul 0x%1 (FoxPro) nu este cunoscut")
                 .arg(uint(m_versionByte), 2, 16, QLatin1Char('0')));

    m_lastUpdate = QDate(1900 + byteAt(head, 1), byteAt(head, 2), byteAt(head, 3));
    m_recordCount = qFromLittleEndian<quint32>(head.constData() + 4);
    m_headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
    m_recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
    m_productionIndex = byteAt(head, 28) != 0;
    m_languageDriver = byteAt(head, 29);

    const int prefix = m_level == 7 ? kLevel7Prefix : kLevel3Prefix;
    const int descriptor = m_level == 7 ? kLevel7Descriptor : kLevel3Descriptor;
    if (m_headerLength > fileSize)
        fail(QStringLiteral("lungimea antetului (%1) depaseste marimea fisierului (%2)")
                 .arg(m_headerLength)
                 .arg(fileSize));
    if (m_headerLength < prefix + descriptor + 1)
        fail(QStringLiteral("lungimea antetului (%1) este prea mica").arg(m_headerLength));

    // The whole header is at most 64 KiB and no larger than the file: safe to hold.
    head += m_device->read(m_headerLength - kLevel3Prefix);
    if (head.size() != m_headerLength)
        fail(QStringLiteral("antetul este incomplet"));

    int pos = prefix;
    int sum = 0;
    while (true) {
        if (pos >= m_headerLength)
            fail(QStringLiteral("descrierea campurilor depaseste lungimea antetului (%1)").arg(m_headerLength));
        if (head.at(pos) == kHeaderEnd)
            break;
        if (pos + descriptor > m_headerLength)
            fail(QStringLiteral("descrierea campurilor depaseste lungimea antetului (%1)").arg(m_headerLength));

        const char* d = head.constData() + pos;
        const int nameBytes = m_level == 7 ? 32 : 11;
        const int typeAt = m_level == 7 ? 32 : 11;
        const int lengthAt = m_level == 7 ? 33 : 16;
        const int decimalsAt = m_level == 7 ? 34 : 17;
        const int number = m_fields.size() + 1;

        DbfField f;
        f.name = Cp1250::decode(QByteArrayView(d, qstrnlen(d, nameBytes))).trimmed();
        f.type = static_cast<char>(QChar::toUpper(static_cast<uchar>(d[typeAt])));
        f.length = static_cast<quint8>(d[lengthAt]);
        f.decimals = static_cast<quint8>(d[decimalsAt]);
        if (f.name.isEmpty())
            fail(QStringLiteral("campul nr. %1 nu are nume").arg(number));
        if (f.length == 0)
            fail(QStringLiteral("campul %1 are lungimea 0").arg(f.name));

        // Fields whose bytes are read as a fixed binary or text layout must have exactly that size.
        int expected = 0;
        switch (f.type) {
        case 'D':
            expected = 8;
            break;
        case 'L':
            expected = 1;
            break;
        case 'I':
        case '+':
            expected = m_level == 7 ? 4 : 0;
            break;
        case 'O':
        case '@':
            expected = m_level == 7 ? 8 : 0;
            break;
        default:
            break;
        }
        if (expected != 0 && f.length != expected)
            fail(QStringLiteral("campul %1 de tip %2 are lungimea %3 in loc de %4")
                     .arg(f.name, QString(QChar::fromLatin1(f.type)))
                     .arg(f.length)
                     .arg(expected));

        m_offsets << 1 + sum;
        sum += f.length;
        m_fields << f;
        pos += descriptor;
    }

    if (m_fields.isEmpty())
        fail(QStringLiteral("tabelul nu are niciun camp"));
    if (m_recordLength != 1 + sum)
        fail(QStringLiteral("lungimea inregistrarii (%1) difera de suma lungimilor campurilor (%2)")
                 .arg(m_recordLength)
                 .arg(1 + sum));

    const qint64 complete = (fileSize - m_headerLength) / m_recordLength;
    if (m_recordCount > complete)
        fail(QStringLiteral("antetul anunta %1 inregistrari, dar fisierul are doar %2 complete (fisier trunchiat)")
                 .arg(m_recordCount)
                 .arg(complete));
}

bool DbfReader::nextRecord(QByteArrayView& record) {
    if (!m_device)
        return false;
    if (m_failed)
        fail(QStringLiteral("citirea s-a oprit la o eroare"));
    while (true) {
        if (m_recordAt >= m_record.size()) {
            if (m_nextRecord >= m_recordCount)
                return false;
            // About 64 KiB of records per read; the header check bounds the count by the file's size.
            const qint64 batch = qMin<qint64>(m_recordCount - m_nextRecord, qMax(1, 65536 / m_recordLength));
            m_record.resize(batch * m_recordLength);
            const qint64 got = m_device->read(m_record.data(), m_record.size());
            const qint64 whole = got < 0 ? 0 : got / m_recordLength;
            if (whole < batch) {
                m_record.resize(whole * m_recordLength);
                if (whole == 0)
                    fail(QStringLiteral("inregistrarea %1 nu poate fi citita").arg(m_nextRecord + 1));
            }
            m_recordAt = 0;
        }
        const QByteArrayView r(m_record.constData() + m_recordAt, m_recordLength);
        m_recordAt += m_recordLength;
        const qint64 number = ++m_nextRecord;
        const char mark = r.front();
        if (mark == '*')
            continue;
        if (mark != ' ')
            fail(QStringLiteral("inregistrarea %1 are un marcaj necunoscut (0x%2)")
                     .arg(number)
                     .arg(uint(static_cast<quint8>(mark)), 2, 16, QLatin1Char('0')));
        record = r;
        return true;
    }
}

void DbfReader::failValue(int field, QByteArrayView raw, qint64 number) {
    fail(QStringLiteral("valoarea \"%1\" a campului %2 din inregistrarea %3 nu este valida")
             .arg(Cp1250::decode(trimmed(raw)), m_fields.at(field).name)
             .arg(number));
}

QVariant DbfReader::value(QByteArrayView record, int field) {
    const QByteArrayView raw = fieldBytes(record, field);
    QVariant value;
    if (!decode(field, raw, value))
        failValue(field, raw, m_nextRecord);
    return value;
}

bool DbfReader::next(QVariantList& values) {
    values.clear();
    QByteArrayView record;
    if (!nextRecord(record))
        return false;
    values.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        values << value(record, i);
    return true;
}

QList<QVariantList> DbfReader::readAll() {
    QList<QVariantList> rows;
    QVariantList row;
    while (next(row))
        rows << row;
    return rows;
}

int DbfReader::fieldIndex(QStringView name) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool DbfReader::decode(int field, QByteArrayView raw, QVariant& value) const {
    switch (m_fields.at(field).type) {
    case 'C':
        value = Cp1250::decode(rightTrimmed(raw));
        return true;
    case 'N':
    case 'F': {
        const QByteArrayView t = trimmed(raw);
        // Blank is "no value"; a run of asterisks is how dBase marks a value that did not fit.
        if (t.isEmpty() || allOf(t, '*')) {
            value = QVariant();
            return true;
        }
        return parseNumber(t, value);
    }
    case 'D': {
        const QByteArrayView t = trimmed(raw);
        if (t.isEmpty() || allOf(t, '0')) {
            value = QVariant();
            return true;
        }
        if (t.size() != 8)
            return false;
        for (const char c : t) {
            if (!isDigit(c))
                return false;
        }
        const auto digits = [&t](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i)
                n = n * 10 + (t[i] - '0');
            return n;
        };
        const QDate date(digits(0, 4), digits(4, 2), digits(6, 2));
        if (!date.isValid())
            return false;
        value = date;
        return true;
    }
    case 'L':
        switch (raw.front()) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            value = true;
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            value = false;
            return true;
        case '?':
        case ' ':
        case '\0':
            value = QVariant();
            return true;
        default:
            return false;
        }
    case 'M':
    case 'B':
    case 'G':
        // A reference to a block of the memo file, which is not read: its text is passed on.
        value = Cp1250::decode(trimmed(raw));
        return true;
    case 'I':
    case '+':
        if (m_level == 7) {
            // Big-endian with the sign bit flipped, so that the bytes sort as the numbers do.
            const quint32 stored = qFromBigEndian<quint32>(raw.data());
            value = static_cast<qint64>(static_cast<qint32>(stored ^ 0x80000000u));
            return true;
        }
        break;
    case 'O':
        if (m_level == 7) {
            // Big-endian; a positive number has its sign bit set, a negative one all bits inverted.
            quint64 bits = qFromBigEndian<quint64>(raw.data());
            bits = (bits & 0x8000000000000000ull) ? (bits ^ 0x8000000000000000ull) : ~bits;
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            value = std::isfinite(d) ? QVariant(d) : QVariant();
            return true;
        }
        break;
    default:
        break;
    }
    // A type this reader does not interpret: the value is skipped, the rest of the row is read.
    value = QVariant();
    return true;
}
