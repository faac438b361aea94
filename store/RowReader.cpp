#include "store/RowReader.h"

#include "store/BulkInsertEngine.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QDate>
#include <QDateTime>

#ifdef VELMORA_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

#ifdef VELMORA_HAVE_SQLITE3
// A value bound as Qt's driver binds it, so both ways compare the same.
int bind(sqlite3_stmt* st, int at, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, at);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return sqlite3_bind_int64(st, at, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, at, v.toDouble());
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        return sqlite3_bind_text(st, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
        return sqlite3_bind_text(st, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, at, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    }
}
#endif

} // namespace

RowReader::RowReader(Database& db, const QString& sql, const QVariantList& params) : m_sql(sql) {
#ifdef VELMORA_HAVE_SQLITE3
    if (sqlite3* engine = db.isServer() ? nullptr : BulkInsertEngine::sqlite(db)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
            const DbError e = BulkInsertEngine::lastError(engine);
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw DbError(QStringLiteral("%1 (%2)").arg(e.message(), sql), e.engineCode());
        }
        for (int i = 0; i < params.size(); ++i) {
            if (bind(m_statement, i + 1, params.at(i)) != SQLITE_OK) {
                const DbError e = BulkInsertEngine::lastError(engine);
                sqlite3_finalize(m_statement);
                m_statement = nullptr;
                throw e;
            }
        }
        return;
    }
#endif
    m_cursor.emplace(db.query(sql, params));
}

RowReader::~RowReader() {
#ifdef VELMORA_HAVE_SQLITE3
    sqlite3_finalize(m_statement);
#endif
}

bool RowReader::next() {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        const DbError e = BulkInsertEngine::lastError(sqlite3_db_handle(m_statement));
        throw DbError(QStringLiteral("%1 (%2)").arg(e.message(), m_sql), e.engineCode());
    }
#endif
    return m_cursor->next();
}

bool RowReader::isNull(int column) const {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement)
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
#endif
    return m_cursor->value(column).isNull();
}

qint64 RowReader::integer(int column) const {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, column);
        case SQLITE_NULL:
            return 0;
        default:
            return value(column).toLongLong();
        }
    }
#endif
    const QVariant v = m_cursor->value(column);
    return v.isNull() ? 0 : v.toLongLong();
}

QString RowReader::text(int column) const {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        if (sqlite3_column_type(m_statement, column) == SQLITE_NULL)
            return {};
        const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(m_statement, column));
        const int bytes = sqlite3_column_bytes16(m_statement, column);
        return QString::fromUtf16(chars, bytes / 2);
    }
#endif
    const QVariant v = m_cursor->value(column);
    return v.isNull() ? QString() : v.toString();
}

QVariant RowReader::value(int column) const {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column));
        default:
            return text(column);
        }
    }
#endif
    return m_cursor->value(column);
}
