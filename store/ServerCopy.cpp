#include "store/ServerCopy.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/ServerStatements.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>

#ifdef VELMORA_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace {

constexpr qsizetype kChunk = 1 << 20;

#ifdef VELMORA_HAVE_LIBPQ
pg_conn* connectionOf(Database& db) {
    return db.isServer() ? ServerStatements::connectionOf(db.connection()) : nullptr;
}

DbError failure(pg_conn* conn, const QString& table) {
    return DbError(QStringLiteral("Serverul a refuzat incarcarea tabelului %1: %2")
                       .arg(table, QString::fromUtf8(PQerrorMessage(conn)).trimmed()));
}
#endif

} // namespace

bool ServerCopy::available(Database& db) {
#ifdef VELMORA_HAVE_LIBPQ
    return connectionOf(db) != nullptr;
#else
    Q_UNUSED(db);
    return false;
#endif
}

void ServerCopy::appendValue(QByteArray& out, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        out += "\\N";
        return;
    }
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QByteArray:
        text = value.toByteArray();
        break;
    default:
        text = value.toString().toUtf8();
        break;
    }
    out.reserve(out.size() + text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

#ifdef VELMORA_HAVE_LIBPQ

ServerCopy::ServerCopy(Database& db, const QString& table, const QStringList& columns) : m_conn(connectionOf(db)) {
    if (!m_conn)
        throw DbError(QStringLiteral("Incarcarea pe server nu este disponibila."));
    QStringList names;
    for (const QString& c : columns)
        names << quoted(c.toLower());
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(quoted(table.toLower()), names.join(", ")).toUtf8();
    PGresult* r = PQexec(m_conn, sql.constData());
    const bool started = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!started)
        throw failure(m_conn, table);
    m_open = true;
    m_buffer.reserve(kChunk + 4096);
}

ServerCopy::~ServerCopy() {
    if (!m_open)
        return;
    PQputCopyEnd(m_conn, "abandonat");
    while (PGresult* r = PQgetResult(m_conn))
        PQclear(r);
}

void ServerCopy::add(const QVariantList& row) {
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        appendValue(m_buffer, row.at(i));
    }
    m_buffer += '\n';
    if (m_buffer.size() >= kChunk)
        send();
}

void ServerCopy::send() {
    if (!m_buffer.isEmpty() && PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
        throw DbError(
            QStringLiteral("Serverul a refuzat datele: %1").arg(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()));
    m_buffer.clear();
}

void ServerCopy::finish() {
    send();
    m_open = false;
    const int ended = PQputCopyEnd(m_conn, nullptr);
    bool ok = ended == 1;
    QString message;
    while (PGresult* r = PQgetResult(m_conn)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            ok = false;
            message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
        PQclear(r);
    }
    if (!ok)
        throw DbError(QStringLiteral("Serverul a refuzat datele: %1")
                          .arg(message.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : message));
}

#else

ServerCopy::ServerCopy(Database&, const QString&, const QStringList&) {
    throw DbError(QStringLiteral("Incarcarea pe server nu este disponibila."));
}
ServerCopy::~ServerCopy() = default;
void ServerCopy::add(const QVariantList&) {}
void ServerCopy::send() {}
void ServerCopy::finish() {}

#endif
