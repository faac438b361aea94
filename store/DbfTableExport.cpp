#include "store/DbfTableExport.h"

#include "store/BulkInsertEngine.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"

#include <QDate>
#include <cstring>
#include <limits>

#ifdef VELMORA_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

constexpr qsizetype PieceBytes = 256 * 1024;

QString selectSql(const Table& table, bool server) {
    QStringList columns;
    for (const Column& c : table.columns)
        columns << quoted(c.name);
    // Stored order, which the import keeps: the files list rows as the database holds them. A
    // server keeps no order of writing, so there the rows come in the order of their key and then
    // of every column, the same on every run.
    QString order = QStringLiteral("rowid");
    if (server) {
        QStringList keys;
        for (const QString& k : table.keyColumns)
            keys << quoted(k);
        for (const QString& c : columns) {
            if (!keys.contains(c))
                keys << c;
        }
        order = keys.join(", ");
    }
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns.join(", "), quoted(table.name), order);
}

// Collects records into pieces of about PieceBytes and hands each full piece on.
class Pieces {
public:
    Pieces(const std::function<bool(QByteArrayView)>& out, int recordLength)
        : m_out(out), m_recordLength(recordLength) {
        m_buffer.resize(qMax<qsizetype>(PieceBytes / recordLength, 1) * recordLength);
    }
    // Room for the next record.
    char* next() {
        if (m_used + m_recordLength > m_buffer.size() && !flush())
            return nullptr;
        char* at = m_buffer.data() + m_used;
        m_used += m_recordLength;
        return at;
    }
    bool flush() {
        if (m_used == 0)
            return true;
        const bool ok = m_out(QByteArrayView(m_buffer.constData(), m_used));
        m_used = 0;
        return ok;
    }

private:
    const std::function<bool(QByteArrayView)>& m_out;
    const int m_recordLength;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

#ifdef VELMORA_HAVE_SQLITE3
// A whole number right-aligned in its field; false when it needs more room than the field has.
bool putInteger(char* out, int width, sqlite3_int64 value) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Through the unsigned value, so the smallest 64-bit number has its digits too.
    quint64 u = negative ? (0 - static_cast<quint64>(value)) : static_cast<quint64>(value);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negative)
        digits[n++] = '-';
    if (n > width)
        return false;
    std::memset(out, ' ', static_cast<size_t>(width - n));
    for (int i = 0; i < n; ++i)
        out[width - 1 - i] = digits[i];
    return true;
}

bool isAscii(const unsigned char* text, int size) {
    for (int i = 0; i < size; ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// yyyy-MM-dd of a real date, as the register stores dates, into the field's yyyyMMdd.
bool putIsoDate(char* out, const unsigned char* text, int size) {
    if (size != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text[i]))
            return false;
    }
    const auto number = [text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    const int year = number(0, 4);
    if (year < 1 || !QDate(year, number(5, 2), number(8, 2)).isValid())
        return false;
    std::memcpy(out, text, 4);
    std::memcpy(out + 4, text + 5, 2);
    std::memcpy(out + 6, text + 8, 2);
    return true;
}

// A value as Qt's driver would give it, for DbfWriter's own conversion.
QVariant variantOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB: {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_NULL:
        return QVariant();
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

// Ends the statement on every way out.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};
#endif

} // namespace

DbfTableExport::DbfTableExport(Database& db, const Table& table) : m_db(db), m_table(table), m_writer(table) {
    m_writer.prepare(table.file);
    m_exists = db.tableExists(table.name);
    if (m_exists)
        m_rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table.name))).toLongLong();
    if (m_rows > std::numeric_limits<quint32>::max())
        throw DbError(QStringLiteral("Tabelul %1 are prea multe randuri pentru un fisier dBase.").arg(table.name));
    m_size = m_writer.headerFor(0).size() + m_rows * m_writer.recordLength() + 1;
}

void DbfTableExport::changedMeanwhile(qint64 rows) const {
    throw DbError(QStringLiteral("Tabelul %1 are %2 randuri in loc de %3: s-a schimbat in timpul salvarii.")
                      .arg(m_table.name)
                      .arg(rows)
                      .arg(m_rows));
}

bool DbfTableExport::write(const std::function<bool(QByteArrayView)>& out) {
    const QByteArray header = m_writer.headerFor(static_cast<quint32>(m_rows));
    if (!out(header))
        return false;
    if (m_exists) {
        const bool written = BulkInsertEngine::sqlite(m_db) ? writeThroughEngine(out) : writeThroughQt(out);
        if (!written)
            return false;
    }
    const char end = DbfWriter::EndMark;
    return out(QByteArrayView(&end, 1));
}

bool DbfTableExport::writeThroughQt(const std::function<bool(QByteArrayView)>& out) {
    Pieces pieces(out, m_writer.recordLength());
    Cursor c = m_db.query(selectSql(m_table, m_db.isServer()));
    QVariantList row(m_table.columns.size());
    qint64 rows = 0;
    while (c.next()) {
        if (++rows > m_rows)
            changedMeanwhile(rows);
        for (int i = 0; i < row.size(); ++i)
            row[i] = c.value(i);
        char* record = pieces.next();
        if (!record)
            return false;
        m_writer.encodeRow(row, record, rows);
    }
    if (rows != m_rows)
        changedMeanwhile(rows);
    return pieces.flush();
}

bool DbfTableExport::writeThroughEngine(const std::function<bool(QByteArrayView)>& out) {
#ifdef VELMORA_HAVE_SQLITE3
    sqlite3* engine = BulkInsertEngine::sqlite(m_db);
    Statement statement;
    const QByteArray sql = selectSql(m_table, m_db.isServer()).toUtf8();
    if (sqlite3_prepare_v2(engine, sql.constData(), static_cast<int>(sql.size()), &statement.handle, nullptr) !=
        SQLITE_OK)
        throw BulkInsertEngine::lastError(engine);
    sqlite3_stmt* st = statement.handle;

    const QList<DbfField>& fields = m_writer.fields();
    const int count = static_cast<int>(fields.size());
    std::vector<int> offsets(static_cast<size_t>(count));
    std::vector<int> widths(static_cast<size_t>(count));
    std::vector<char> types(static_cast<size_t>(count));
    int offset = 1;
    for (int i = 0; i < count; ++i) {
        offsets[i] = offset;
        widths[i] = fields.at(i).length;
        // Only whole-number fields take the quick way; the register has no others.
        types[i] = fields.at(i).type == 'N' && fields.at(i).decimals == 0 ? 'N' : fields.at(i).type;
        offset += fields.at(i).length;
    }

    Pieces pieces(out, m_writer.recordLength());
    qint64 rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (++rows > m_rows)
            changedMeanwhile(rows);
        char* record = pieces.next();
        if (!record)
            return false;
        record[0] = ' ';
        for (int i = 0; i < count; ++i) {
            char* field = record + offsets[i];
            const int width = widths[i];
            const int kind = sqlite3_column_type(st, i);
            if (kind == SQLITE_NULL) {
                // Blanks in every field type but L, which the register does not have.
                if (types[i] != 'L') {
                    std::memset(field, ' ', static_cast<size_t>(width));
                    continue;
                }
            } else if (types[i] == 'N' && kind == SQLITE_INTEGER) {
                if (putInteger(field, width, sqlite3_column_int64(st, i)))
                    continue;
            } else if (types[i] == 'C' && kind == SQLITE_TEXT) {
                const auto* text = sqlite3_column_text(st, i);
                const int size = sqlite3_column_bytes(st, i);
                if (isAscii(text, size)) {
                    const int n = qMin(size, width);
                    std::memcpy(field, text, static_cast<size_t>(n));
                    std::memset(field + n, ' ', static_cast<size_t>(width - n));
                    continue;
                }
            } else if (types[i] == 'D' && kind == SQLITE_TEXT) {
                if (putIsoDate(field, sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)))
                    continue;
            }
            // Anything else, and every refusal, as DbfWriter converts it.
            QString reason;
            if (!m_writer.encodeField(i, variantOf(st, i), field, reason))
                m_writer.failRow(rows, reason);
        }
    }
    if (rc != SQLITE_DONE)
        throw BulkInsertEngine::lastError(engine);
    if (rows != m_rows)
        changedMeanwhile(rows);
    return pieces.flush();
#else
    return writeThroughQt(out);
#endif
}
