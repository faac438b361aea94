#include "store/BulkInsert.h"

#include "store/BulkInsertEngine.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/ValueFit.h"

#include <QDateTime>
#include <QSqlError>

#ifdef VELMORA_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

// Null as the driver takes it: no value, or a null text, bytes or date.
bool isNullValue(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

} // namespace

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : m_table(table), m_query(db.connection()) {
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Nu exista coloane de scris in %1.").arg(table));
    const Table* layout = Schema::find(table);
    QStringList names;
    for (const QString& c : columns) {
        m_columns << (layout ? layout->column(c) : nullptr);
        names << quoted(c);
    }
    const QString marks = QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(", ");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks);
    m_held.resize(static_cast<size_t>(columns.size()));
#ifdef VELMORA_HAVE_SQLITE3
    m_engine = BulkInsertEngine::sqlite(db);
    if (m_engine) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(m_engine, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                               &m_statement, nullptr) != SQLITE_OK) {
            const DbError error = BulkInsertEngine::lastError(m_engine);
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw error;
        }
        return;
    }
#endif
    if (!m_query.prepare(db.engineSql(sql)))
        throw DbError::fromEngine(m_query.lastError());
}

BulkInsert::~BulkInsert() {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement)
        sqlite3_finalize(m_statement);
#endif
}

void BulkInsert::add(const QVariantList& values) {
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("Randul pentru %1 are %2 valori in loc de %3.")
                          .arg(m_table)
                          .arg(values.size())
                          .arg(m_columns.size()));
    for (int i = 0; i < values.size(); ++i)
        setValue(i, values.at(i));
    addRow();
}

void BulkInsert::setValue(int column, const QVariant& value) {
    bind(column, fitted(m_columns.at(column), value));
}

void BulkInsert::setNull(int column) {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        sqlite3_bind_null(m_statement, column + 1);
        return;
    }
#endif
    m_query.bindValue(column, QVariant());
}

void BulkInsert::setInteger(int column, qint64 value) {
    const Column* c = m_columns.at(column);
    if (c && (c->type != ColumnType::Decimal || !ValueFit::fitsDigits(value, c->width))) {
        setValue(column, value); // fitted: a number too wide is refused with the usual message
        return;
    }
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        sqlite3_bind_int64(m_statement, column + 1, value);
        return;
    }
#endif
    m_query.bindValue(column, value);
}

void BulkInsert::setAsciiText(int column, QByteArrayView text) {
    const Column* c = m_columns.at(column);
    if (c && c->type == ColumnType::Char && (text.size() > c->width || text.endsWith(' '))) {
        setValue(column, QString::fromLatin1(text));
        return;
    }
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        sqlite3_bind_text(m_statement, column + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return;
    }
#endif
    m_query.bindValue(column, QString::fromLatin1(text));
}

void BulkInsert::bind(int column, const QVariant& value) {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        // As Qt's driver binds each kind of value, so both paths store the same.
        const int at = column + 1;
        if (isNullValue(value)) {
            sqlite3_bind_null(m_statement, at);
            return;
        }
        QByteArray& held = m_held[static_cast<size_t>(column)];
        switch (value.typeId()) {
        case QMetaType::QByteArray:
            held = value.toByteArray();
            sqlite3_bind_blob(m_statement, at, held.constData(), static_cast<int>(held.size()), SQLITE_STATIC);
            return;
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            sqlite3_bind_int64(m_statement, at, value.toLongLong());
            return;
        case QMetaType::Double:
            sqlite3_bind_double(m_statement, at, value.toDouble());
            return;
        case QMetaType::QDateTime:
            held = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
            break;
        case QMetaType::QTime:
            held = value.toTime().toString(u"hh:mm:ss.zzz").toUtf8();
            break;
        default:
            held = value.toString().toUtf8();
            break;
        }
        sqlite3_bind_text(m_statement, at, held.constData(), static_cast<int>(held.size()), SQLITE_STATIC);
        return;
    }
#endif
    m_query.bindValue(column, value);
}

void BulkInsert::addRow() {
#ifdef VELMORA_HAVE_SQLITE3
    if (m_statement) {
        if (sqlite3_step(m_statement) != SQLITE_DONE) {
            const DbError error = BulkInsertEngine::lastError(m_engine);
            sqlite3_reset(m_statement);
            throw error;
        }
        sqlite3_reset(m_statement);
        ++m_count;
        return;
    }
#endif
    if (!m_query.exec())
        throw DbError::fromEngine(m_query.lastError());
    ++m_count;
}

QVariant BulkInsert::fitted(const Column* column, const QVariant& value) const {
    if (!column)
        return value;
    // What already fits is bound as it is: fitting turns every number into text and back, which
    // would make it the largest cost of a load.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (column->type == ColumnType::Decimal && ValueFit::fitsDigits(value.toLongLong(), column->width))
            return value;
        break;
    case QMetaType::QString:
        if (column->type == ColumnType::Char) {
            const QString& text = *static_cast<const QString*>(value.constData());
            if (text.size() <= column->width && !text.endsWith(u' '))
                return value;
        }
        break;
    default:
        break;
    }
    return ValueFit::fit(*column, m_table, value);
}
