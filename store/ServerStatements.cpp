#include "store/ServerStatements.h"

#include "store/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <cmath>
#include <vector>

#ifdef VELMORA_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace {

// The server's built-in type numbers the values are written for.
constexpr unsigned int kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23;

bool integral(unsigned int type) {
    return type == kInt8 || type == kInt2 || type == kInt4;
}

// A value in the server's text form for a value of that type; null for SQL's NULL.
QByteArray textOf(const QVariant& value, unsigned int type, bool& null) {
    null = !value.isValid() || value.isNull();
    if (null)
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A whole-number column takes the number rounded, as the driver's written-in value is.
        if (integral(type))
            return QByteArray::number(static_cast<qint64>(std::llround(d)));
        return QByteArray::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8();
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString().toUtf8();
    }
}

#ifdef VELMORA_HAVE_LIBPQ
DbError refusedBy(const QString& sql, pg_conn* conn, const PGresult* r) {
    const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    static const bool trace = qEnvironmentVariableIsSet("VELMORA_SQL_TRACE");
    if (trace)
        qWarning("velmora sql: %s\n  -> %s", qPrintable(sql), qPrintable(text));
    return DbError::fromEngine(QSqlError(QStringLiteral("Serverul a refuzat instructiunea"), text,
                                         QSqlError::StatementError,
                                         QString::fromLatin1(state ? state : (r ? "" : "08006"))));
}

struct Result {
    PGresult* r = nullptr;
    ~Result() { PQclear(r); }
};
#endif

} // namespace

pg_conn* ServerStatements::connectionOf(QSqlDatabase& db) {
#ifdef VELMORA_HAVE_LIBPQ
    const QSqlDriver* driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return nullptr;
    const QVariant handle = driver->handle();
    // The driver names the type by its struct or by its typedef, as its Qt version spells it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
#else
    Q_UNUSED(db);
    return nullptr;
#endif
}

std::unique_ptr<ServerStatements> ServerStatements::of(QSqlDatabase& db, Spelling spelling) {
    pg_conn* conn = connectionOf(db);
    return conn ? std::make_unique<ServerStatements>(conn, std::move(spelling)) : nullptr;
}

QString ServerStatements::numbered(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 32);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

void ServerStatements::forget() {
#ifdef VELMORA_HAVE_LIBPQ
    for (const Prepared& p : std::as_const(m_prepared)) {
        Result r{PQexec(m_conn, ("DEALLOCATE " + p.name).constData())};
    }
#endif
    m_prepared.clear();
}

const ServerStatements::Prepared& ServerStatements::prepare(const QString& sql) {
    auto it = m_prepared.constFind(sql);
    if (it != m_prepared.cend())
        return it.value();
#ifdef VELMORA_HAVE_LIBPQ
    if (m_prepared.size() >= 256)
        forget();
    Prepared p;
    p.name = "velmora_" + QByteArray::number(++m_next);
    const QByteArray text = numbered(m_spelling(sql)).toUtf8();
    {
        Result r{PQprepare(m_conn, p.name.constData(), text.constData(), 0, nullptr)};
        if (!r.r || PQresultStatus(r.r) != PGRES_COMMAND_OK)
            throw refusedBy(sql, m_conn, r.r);
    }
    // Each value's type, so a number goes to a whole-number column as a whole number.
    Result d{PQdescribePrepared(m_conn, p.name.constData())};
    if (!d.r || PQresultStatus(d.r) != PGRES_COMMAND_OK)
        throw refusedBy(sql, m_conn, d.r);
    for (int i = 0; i < PQnparams(d.r); ++i)
        p.types << PQparamtype(d.r, i);
    return m_prepared.insert(sql, p).value();
#else
    throw DbError(QStringLiteral("Instructiunile pregatite nu sunt disponibile."));
#endif
}

int ServerStatements::exec(const QString& sql, const QVariantList& params, QStringList* firstRow, QStringList* names) {
#ifdef VELMORA_HAVE_LIBPQ
    const Prepared& p = prepare(sql);
    if (p.types.size() != params.size())
        throw DbError(QStringLiteral("Instructiunea asteapta %1 valori, nu %2: %3")
                          .arg(p.types.size())
                          .arg(params.size())
                          .arg(sql));
    std::vector<QByteArray> texts(size_t(params.size()));
    std::vector<const char*> values(size_t(params.size()));
    std::vector<int> lengths(size_t(params.size())), formats(size_t(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        bool null = false;
        texts[size_t(i)] = textOf(params.at(i), p.types.at(i), null);
        values[size_t(i)] = null ? nullptr : texts[size_t(i)].constData();
        lengths[size_t(i)] = int(texts[size_t(i)].size());
        // Bytes go as they are; every other value as text.
        formats[size_t(i)] = p.types.at(i) == kBytea ? 1 : 0;
    }
    Result r{PQexecPrepared(m_conn, p.name.constData(), int(params.size()), values.data(), lengths.data(),
                            formats.data(), 0)};
    const ExecStatusType status = r.r ? PQresultStatus(r.r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw refusedBy(sql, m_conn, r.r);
    if (firstRow && status == PGRES_TUPLES_OK && PQntuples(r.r) > 0)
        for (int c = 0; c < PQnfields(r.r); ++c)
            *firstRow << (PQgetisnull(r.r, 0, c) ? QString() : QString::fromUtf8(PQgetvalue(r.r, 0, c)));
    if (names && status == PGRES_TUPLES_OK)
        for (int c = 0; c < PQnfields(r.r); ++c)
            *names << QString::fromUtf8(PQfname(r.r, c)).toUpper();
    const char* tuples = PQcmdTuples(r.r);
    return tuples && *tuples ? QByteArray(tuples).toInt() : 0;
#else
    Q_UNUSED(sql);
    Q_UNUSED(params);
    Q_UNUSED(firstRow);
    Q_UNUSED(names);
    throw DbError(QStringLiteral("Instructiunile pregatite nu sunt disponibile."));
#endif
}
