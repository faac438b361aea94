#include "store/DbfWriter.h"

#include "store/DbfError.h"

#include "store/Cp1250.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr char kVersion = 0x03;                // dBase III/IV table without memo file
constexpr char kLanguageDriverCp1250 = '\xC8'; // "Windows EE": code page 1250
constexpr char kHeaderEnd = 0x0D;
constexpr char kFileEnd = 0x1A;
constexpr int kMaxFields = 255; // dBase IV limits, so the old engine opens what we write
constexpr int kMaxRecordLength = 4000;
constexpr int kMaxNameLength = 10;

QString typeText(const DbfField& f) {
    if (f.type == 'N' || f.type == 'F')
        return QStringLiteral("%1 %2.%3").arg(QChar::fromLatin1(f.type)).arg(f.length).arg(f.decimals);
    return QStringLiteral("%1 %2").arg(QChar::fromLatin1(f.type)).arg(f.length);
}

bool isIntegerType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The number's text as the field stores it, or empty when the value is no number.
QByteArray numberText(const DbfField& f, const QVariant& value, bool* blank) {
    *blank = false;
    const int typeId = value.typeId();
    bool isWhole = false;
    qint64 whole = 0;
    double real = 0;

    if (isIntegerType(typeId)) {
        isWhole = true;
        whole = value.toLongLong();
    } else if (typeId == QMetaType::ULongLong) {
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return {};
        isWhole = true;
        whole = static_cast<qint64>(u);
    } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
        real = value.toDouble();
    } else if (typeId == QMetaType::QString || typeId == QMetaType::QByteArray) {
        const QString s = value.toString().trimmed();
        if (s.isEmpty()) {
            *blank = true;
            return {};
        }
        bool ok = false;
        whole = s.toLongLong(&ok);
        isWhole = ok;
        if (!ok) {
            real = s.toDouble(&ok);
            if (!ok)
                return {};
        }
    } else {
        return {};
    }

    if (isWhole) {
        QByteArray text = QByteArray::number(whole);
        if (f.decimals > 0)
            text += '.' + QByteArray(f.decimals, '0');
        return text;
    }
    if (!std::isfinite(real))
        return {};
    if (f.decimals > 0)
        return QByteArray::number(real, 'f', f.decimals);
    if (std::fabs(real) >= 9.2e18)
        return {};
    return QByteArray::number(static_cast<qint64>(std::llround(real)));
}

QDate dateOf(const QVariant& value, bool* blank) {
    *blank = false;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate d = value.toDate();
        *blank = !d.isValid();
        return d;
    }
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return {};
    const QString s = value.toString().trimmed();
    if (s.isEmpty()) {
        *blank = true;
        return {};
    }
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(s, format);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

DbfWriter::DbfWriter(const Table& layout) : m_fields(fieldsOf(layout)) {}

DbfWriter::DbfWriter(QList<DbfField> fields) : m_fields(std::move(fields)) {}

DbfWriter::~DbfWriter() {
    cancel();
}

QList<DbfField> DbfWriter::fieldsOf(const Table& layout) {
    QList<DbfField> fields;
    fields.reserve(layout.columns.size());
    for (const Column& c : layout.columns) {
        switch (c.type) {
        case ColumnType::Decimal:
            fields << DbfField{c.name, 'N', c.width, 0};
            break;
        case ColumnType::Char:
            fields << DbfField{c.name, 'C', c.width, 0};
            break;
        case ColumnType::Date:
            fields << DbfField{c.name, 'D', 8, 0};
            break;
        }
    }
    return fields;
}

void DbfWriter::fail(const QString& reason) {
    m_failed = true;
    if (m_file)
        m_file->cancelWriting();
    throw DbfError(QStringLiteral("Tabelul %1 nu poate fi scris: %2.").arg(m_name, reason));
}

void DbfWriter::checkLayout() {
    if (m_fields.isEmpty() || m_fields.size() > kMaxFields)
        fail(QStringLiteral("un tabel dBase are intre 1 si %1 campuri, nu %2").arg(kMaxFields).arg(m_fields.size()));
    QSet<QString> names;
    int recordLength = 1;
    for (DbfField& f : m_fields) {
        f.name = f.name.toUpper();
        bool nameOk =
            !f.name.isEmpty() && f.name.size() <= kMaxNameLength && f.name.front() >= u'A' && f.name.front() <= u'Z';
        for (const QChar c : f.name)
            nameOk = nameOk && ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_');
        if (!nameOk)
            fail(QStringLiteral("numele de camp \"%1\" nu este valid (litere, cifre, _, cel mult %2)")
                     .arg(f.name)
                     .arg(kMaxNameLength));
        if (names.contains(f.name))
            fail(QStringLiteral("campul %1 apare de doua ori").arg(f.name));
        names.insert(f.name);

        bool sizeOk = false;
        switch (f.type) {
        case 'C':
            sizeOk = f.length >= 1 && f.length <= 254 && f.decimals == 0;
            break;
        case 'N':
        case 'F':
            sizeOk =
                f.length >= 1 && f.length <= 20 && (f.decimals == 0 || (f.decimals > 0 && f.decimals <= f.length - 2));
            break;
        case 'D':
            sizeOk = f.length == 8 && f.decimals == 0;
            break;
        case 'L':
            sizeOk = f.length == 1 && f.decimals == 0;
            break;
        default:
            fail(QStringLiteral("campul %1 are tipul %2, care nu se scrie").arg(f.name, QChar::fromLatin1(f.type)));
        }
        if (!sizeOk)
            fail(QStringLiteral("campul %1 nu poate avea marimea %2").arg(f.name, typeText(f)));
        recordLength += f.length;
    }
    if (recordLength > kMaxRecordLength)
        fail(QStringLiteral("inregistrarea ar avea %1 octeti, peste limita de %2")
                 .arg(recordLength)
                 .arg(kMaxRecordLength));
    m_record = QByteArray(recordLength, ' ');
}

QByteArray DbfWriter::header(quint32 rows) const {
    const int headerLength = 32 + 32 * m_fields.size() + 1;
    QByteArray h(headerLength, '\0');
    char* p = h.data();
    const QDate today = QDate::currentDate();
    p[0] = kVersion;
    p[1] = static_cast<char>(today.year() - 1900);
    p[2] = static_cast<char>(today.month());
    p[3] = static_cast<char>(today.day());
    qToLittleEndian<quint32>(rows, p + 4);
    qToLittleEndian<quint16>(static_cast<quint16>(headerLength), p + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(m_record.size()), p + 10);
    p[29] = kLanguageDriverCp1250;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DbfField& f = m_fields.at(i);
        char* d = p + 32 + 32 * i;
        const QByteArray name = f.name.toLatin1();
        std::memcpy(d, name.constData(), static_cast<size_t>(name.size()));
        d[11] = f.type;
        d[16] = static_cast<char>(f.length);
        d[17] = static_cast<char>(f.decimals);
    }
    p[headerLength - 1] = kHeaderEnd;
    return h;
}

void DbfWriter::open(const QString& path) {
    cancel();
    m_failed = false;
    m_rows = 0;
    m_name = QDir::toNativeSeparators(path);
    checkLayout();
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString reason = m_file->errorString();
        m_file.reset();
        fail(reason);
    }
    const QByteArray h = header(0);
    if (m_file->write(h) != h.size())
        fail(m_file->errorString());
}

void DbfWriter::prepare(const QString& name) {
    cancel();
    m_failed = false;
    m_rows = 0;
    m_name = name;
    checkLayout();
}

QByteArray DbfWriter::headerFor(quint32 rows) const {
    return header(rows);
}

void DbfWriter::failRow(qint64 row, const QString& reason) {
    fail(QStringLiteral("randul %1: %2").arg(row).arg(reason));
}

void DbfWriter::encodeRow(const QVariantList& values, char* record, qint64 row) {
    if (values.size() != m_fields.size())
        fail(QStringLiteral("randul %1 are %2 valori in loc de %3").arg(row).arg(values.size()).arg(m_fields.size()));
    record[0] = ' ';
    int offset = 1;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DbfField& f = m_fields.at(i);
        QString reason;
        if (!encode(f, values.at(i), record + offset, reason))
            failRow(row, reason);
        offset += f.length;
    }
}

void DbfWriter::writeRow(const QVariantList& values) {
    if (m_failed)
        fail(QStringLiteral("scrierea s-a oprit la o eroare"));
    if (!m_file)
        fail(QStringLiteral("fisierul nu este deschis"));
    if (m_rows >= std::numeric_limits<quint32>::max())
        fail(QStringLiteral("prea multe randuri"));
    encodeRow(values, m_record.data(), m_rows + 1);
    if (m_file->write(m_record) != m_record.size())
        fail(m_file->errorString());
    ++m_rows;
}

bool DbfWriter::encode(const DbfField& f, const QVariant& value, char* out, QString& reason) const {
    std::memset(out, ' ', static_cast<size_t>(f.length));
    const bool null = !value.isValid() || value.isNull();
    switch (f.type) {
    case 'C': {
        if (null)
            return true;
        // One byte per character: cutting the bytes cuts the text, never the next field.
        const QByteArray bytes = Cp1250::encode(value.toString());
        std::memcpy(out, bytes.constData(), static_cast<size_t>(qMin<qsizetype>(bytes.size(), f.length)));
        return true;
    }
    case 'N':
    case 'F': {
        if (null)
            return true;
        bool blank = false;
        const QByteArray text = numberText(f, value, &blank);
        if (blank)
            return true;
        if (text.isEmpty()) {
            reason = QStringLiteral("valoarea \"%1\" a campului %2 nu este un numar").arg(value.toString(), f.name);
            return false;
        }
        if (text.size() > f.length) {
            reason = QStringLiteral("valoarea %1 nu incape in campul %2 (%3)")
                         .arg(QString::fromLatin1(text), f.name, typeText(f));
            return false;
        }
        std::memcpy(out + f.length - text.size(), text.constData(), static_cast<size_t>(text.size()));
        return true;
    }
    case 'D': {
        if (null)
            return true;
        bool blank = false;
        const QDate d = dateOf(value, &blank);
        if (blank)
            return true;
        if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
            reason = QStringLiteral("valoarea \"%1\" a campului %2 nu este o data").arg(value.toString(), f.name);
            return false;
        }
        const QByteArray text = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        std::memcpy(out, text.constData(), 8);
        return true;
    }
    case 'L': {
        if (null) {
            out[0] = '?';
            return true;
        }
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty() || s == u"?") {
                out[0] = '?';
                return true;
            }
            const QChar c = s.front().toUpper();
            if (c == u'T' || c == u'Y' || c == u'1') {
                out[0] = 'T';
                return true;
            }
            if (c == u'F' || c == u'N' || c == u'0') {
                out[0] = 'F';
                return true;
            }
            reason = QStringLiteral("valoarea \"%1\" a campului %2 nu este logica").arg(s, f.name);
            return false;
        }
        out[0] = value.toBool() ? 'T' : 'F';
        return true;
    }
    default:
        break;
    }
    reason = QStringLiteral("campul %1 are un tip care nu se scrie").arg(f.name);
    return false;
}

void DbfWriter::commit() {
    if (m_failed) {
        cancel();
        fail(QStringLiteral("scrierea s-a oprit la o eroare"));
    }
    if (!m_file)
        fail(QStringLiteral("fisierul nu este deschis"));
    const char end = kFileEnd;
    const QByteArray count = header(static_cast<quint32>(m_rows)).mid(4, 4);
    if (m_file->write(&end, 1) != 1 || !m_file->seek(4) || m_file->write(count) != count.size())
        fail(m_file->errorString());
    if (!m_file->commit()) {
        const QString reason = m_file->errorString();
        m_file.reset();
        fail(reason);
    }
    m_file.reset();
}

void DbfWriter::cancel() {
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

void DbfWriter::write(const QString& path, const QList<QVariantList>& rows) {
    open(path);
    for (const QVariantList& row : rows)
        writeRow(row);
    commit();
}
