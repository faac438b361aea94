#include "store/Database.h"

#include "store/DbError.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "store/ServerSql.h"
#include "store/ServerStatements.h"
#include "store/ValueFit.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

const QString Database::FileName = QStringLiteral("Velmora.db");

namespace {
int g_busyTimeoutMs = 15000;

// The engine's refusal of a statement. VELMORA_SQL_TRACE=1 also prints the statement, to find
// what an engine does not take.
DbError refused(const QString& sql, const QSqlError& error) {
    static const bool trace = qEnvironmentVariableIsSet("VELMORA_SQL_TRACE");
    DbError e = DbError::fromEngine(error);
    if (trace)
        qWarning("velmora sql: %s\n  -> %s", qPrintable(sql), qPrintable(e.message()));
    return e;
}
} // namespace

void Database::setBusyTimeoutMs(int ms) {
    g_busyTimeoutMs = ms;
}

namespace {

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("velmora-%1").arg(counter.fetchAndAddRelaxed(1));
}

void requireWritableDir(const QString& dir) {
    if (!QDir().mkpath(dir))
        throw DbError(QStringLiteral("Directorul de date %1 nu poate fi creat.").arg(QDir::toNativeSeparators(dir)));
    QTemporaryFile probe(dir + QStringLiteral("/.scriere-XXXXXX"));
    if (!probe.open() || probe.write("x", 1) != 1)
        throw DbError(QStringLiteral("Nu se poate scrie in directorul de date %1.").arg(QDir::toNativeSeparators(dir)));
}

} // namespace

bool Database::isServerAddress(const QString& location) {
    const QString l = location.trimmed();
    return l.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           l.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

Database::Database(const QString& location, Mode mode) : m_mode(mode), m_connectionName(nextConnectionName()) {
    if (isServerAddress(location)) {
        m_engine = Engine::Server;
        openServer(location.trimmed());
    } else {
        m_dataDir = QDir::cleanPath(location);
        openFile();
    }
}

void Database::openFile() {
    requireWritableDir(m_dataDir);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath());
    // Another workstation may hold the file for a moment; wait rather than fail.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeoutMs));
    if (!m_db.open()) {
        const DbError engine = DbError::fromEngine(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Baza de date %1 nu poate fi deschisa: %2")
                          .arg(QDir::toNativeSeparators(filePath()), engine.message()),
                      engine.engineCode() ? engine.engineCode() : DbError::CantOpen);
    }
    try {
        // A rollback journal works on a shared folder, where a write-ahead log does not; it also
        // keeps the data directory to the one database file between commands.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    } catch (...) {
        m_prepared.clear();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

void Database::openServer(const QString& address) {
    const ServerAddress a = ServerAddress::parse(address);
    m_address = a.display();
    if (!a.error.isEmpty())
        throw DbError(a.error, DbError::CantOpen);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!m_db.isValid()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Legatura cu serverul de baze de date %1 nu se poate face: lipseste modulul "
                                     "PostgreSQL al programului (pachetul libqt6sql6-psql). Instalati-l si porniti "
                                     "din nou programul.")
                          .arg(m_address),
                      DbError::CantOpen);
    }
    m_db.setHostName(a.host);
    if (a.port > 0)
        m_db.setPort(a.port);
    m_db.setDatabaseName(a.database);
    m_db.setUserName(a.user);
    m_db.setConnectOptions(a.options.join(';'));
    if (!m_db.open()) {
        const QString why = m_db.lastError().databaseText().trimmed().isEmpty()
                                ? m_db.lastError().text().trimmed()
                                : m_db.lastError().databaseText().trimmed();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(ServerAddress::refusal(m_address, why), DbError::CantOpen);
    }
    try {
        // Every statement of a command waits for another workstation's lock no longer than a file
        // would; numbers keep their whole digits.
        exec(QStringLiteral("SET lock_timeout = %1").arg(g_busyTimeoutMs));
        exec(QStringLiteral("SET client_min_messages = warning"));
        m_statements = ServerStatements::of(m_db, [this](const QString& sql) { return engineSql(sql); });
    } catch (...) {
        m_prepared.clear();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

Database::~Database() {
    m_prepared.clear();
    m_statements.reset();
    while (m_depth > 0) {
        try {
            rollback();
        } catch (...) {
            break;
        }
    }
    m_prepared.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::filePath() const {
    return isServer() ? m_address : m_dataDir + '/' + FileName;
}

QString Database::engineSql(const QString& sql) const {
    return isServer() ? ServerSql::translate(sql) : sql;
}

std::unique_ptr<QSqlQuery> Database::run(const QString& sql, const QVariantList& params, bool forwardOnly) {
    auto q = std::make_unique<QSqlQuery>(m_db);
    // The server's driver streams a forward-only result row by row and drops the rows not yet
    // read as soon as another statement runs on the connection: a loop that writes while it walks
    // a cursor would end early without a word. There the whole result is fetched at once.
    q->setForwardOnly(forwardOnly && !isServer());
    if (isServer() && ServerSql::isFileTuning(sql)) {
        // The file engine's tuning (cache, journal) means nothing to a server: an empty answer.
        if (!q->exec(QStringLiteral("SELECT 1 WHERE 1 = 0")))
            throw DbError::fromEngine(q->lastError());
        return q;
    }
    if (isServer() && ServerSql::runsDirect(sql)) {
        if (!params.isEmpty())
            throw DbError(QStringLiteral("Instructiunea nu poate primi valori pe server: %1").arg(sql));
        if (ServerSql::changesLayout(sql))
            m_prepared.clear();
        if (!q->exec(engineSql(sql)))
            throw refused(sql, q->lastError());
        return q;
    }
    if (isServer()) {
        // Each preparation on a server is a round trip of its own, and another one to let it go:
        // the reads of a command reuse their statements as its writes do. The copy shares the
        // prepared statement; whole results, as above.
        q = std::make_unique<QSqlQuery>(prepared(sql));
        q->setForwardOnly(false);
        for (int i = 0; i < params.size(); ++i)
            q->bindValue(i, params.at(i));
        if (!q->exec())
            throw refused(sql, q->lastError());
        return q;
    }
    if (!q->prepare(engineSql(sql)))
        throw refused(sql, q->lastError());
    for (const QVariant& p : params)
        q->addBindValue(p);
    if (!q->exec())
        throw refused(sql, q->lastError());
    return q;
}

QSqlQuery& Database::prepared(const QString& sql) {
    auto it = m_prepared.find(sql);
    // One still being read by a cursor keeps its copy; the next use gets a statement of its own.
    if (it != m_prepared.end() && !it.value().isActive())
        return it.value();
    if (it == m_prepared.end() && m_prepared.size() >= 256)
        m_prepared.clear();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(engineSql(sql)))
        throw refused(sql, q.lastError());
    return m_prepared.insert(sql, q).value();
}

int Database::exec(const QString& sql, const QVariantList& params) {
    if (isServer() && ServerSql::runsDirect(sql)) {
        if (m_statements && ServerSql::changesLayout(sql))
            m_statements->forget();
        return run(sql, params, true)->numRowsAffected();
    }
    if (m_statements)
        return m_statements->exec(sql, params);
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    const bool ok = q.exec();
    const int affected = ok ? q.numRowsAffected() : 0;
    const QSqlError error = q.lastError();
    q.finish();
    if (!ok)
        throw refused(sql, error);
    return affected;
}

Cursor Database::query(const QString& sql, const QVariantList& params) {
    return Cursor(run(sql, params, true));
}

QStringList Database::firstRow(const QString& sql, const QVariantList& params, QStringList* names) {
    QStringList row;
    if (m_statements) {
        m_statements->exec(sql, params, &row, names);
        return row;
    }
    Cursor c = query(sql, params);
    if (names)
        for (int i = 0; i < c.fieldCount(); ++i)
            *names << c.fieldName(i).toUpper();
    if (c.next())
        for (int i = 0; i < c.fieldCount(); ++i)
            row << c.value(i).toString();
    return row;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    auto q = run(sql, params, true);
    const QVariant value = q->next() ? q->value(0) : QVariant();
    q->finish();
    return value;
}

QVariantList Database::fitted(const QString& table, const RowValues& values, QStringList& columns) const {
    const Table* layout = Schema::find(table);
    QVariantList out;
    out.reserve(values.size());
    for (const auto& [name, value] : values) {
        columns << quoted(name);
        const Column* col = layout ? layout->column(name) : nullptr;
        out << (col ? ValueFit::fit(*col, table, value) : value);
    }
    return out;
}

Database::Statement Database::insertStatement(const QString& table, const RowValues& values) const {
    QStringList columns;
    Statement st;
    st.params = fitted(table, values, columns);
    const QString marks = QStringList(QList<QString>(st.params.size(), QStringLiteral("?"))).join(", ");
    st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), columns.join(", "), marks);
    return st;
}

Database::Statement Database::updateStatement(const QString& table, const RowValues& values, const QString& where,
                                              const QVariantList& whereParams) const {
    QStringList columns;
    Statement st;
    st.params = fitted(table, values, columns);
    for (QString& c : columns)
        c += QStringLiteral(" = ?");
    st.params << whereParams;
    st.sql = QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), columns.join(", "));
    if (!where.trimmed().isEmpty())
        st.sql += QStringLiteral(" WHERE ") + where;
    return st;
}

void Database::insert(const QString& table, const RowValues& values) {
    const Statement st = insertStatement(table, values);
    exec(st.sql, st.params);
}

int Database::update(const QString& table, const RowValues& values, const QString& where,
                     const QVariantList& whereParams) {
    const Statement st = updateStatement(table, values, where, whereParams);
    return exec(st.sql, st.params);
}

bool Database::tableExists(const QString& table) {
    if (isServer())
        return scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') "
                                     "AND upper(c.relname) = upper(?) AND pg_catalog.pg_table_is_visible(c.oid)"),
                      {table})
            .isValid();
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {table})
        .isValid();
}

namespace {
// The server's columns, in table order: name and type as the server spells them.
const char* const kServerColumns =
    "SELECT a.attname AS name, pg_catalog.format_type(a.atttypid, a.atttypmod) AS type "
    "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON a.attrelid = c.oid "
    "WHERE upper(c.relname) = upper(?) AND pg_catalog.pg_table_is_visible(c.oid) AND c.relkind IN ('r', 'p') "
    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";
} // namespace

QStringList Database::columnNames(const QString& table) {
    QStringList names;
    if (isServer()) {
        // The server keeps names in lower case; the register's are upper case.
        Cursor c = query(QLatin1String(kServerColumns), {table});
        while (c.next())
            names << c.text(QStringLiteral("name")).toUpper();
        return names;
    }
    Cursor c = query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (c.next())
        names << c.text(QStringLiteral("name"));
    return names;
}

QHash<QString, QString> Database::columnTypes(const QString& table) {
    QHash<QString, QString> types;
    if (isServer()) {
        Cursor c = query(QLatin1String(kServerColumns), {table});
        while (c.next())
            types.insert(c.text(QStringLiteral("name")).toUpper(),
                         ServerSql::registerType(c.text(QStringLiteral("type"))));
        return types;
    }
    Cursor c = query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    while (c.next())
        types.insert(c.text(QStringLiteral("name")).toUpper(), c.text(QStringLiteral("type")).remove(' ').toUpper());
    return types;
}

void Database::begin() {
    if (m_depth == 0)
        exec(m_mode == Mode::Network && !isServer() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Database::commit() {
    if (m_depth <= 0)
        throw DbError(QStringLiteral("Nu exista o tranzactie deschisa."));
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollback() {
    if (m_depth <= 0)
        throw DbError(QStringLiteral("Nu exista o tranzactie deschisa."));
    --m_depth;
    if (m_depth == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
    }
}

void Database::compact() {
    exec(QStringLiteral("VACUUM"));
    exec(QStringLiteral("ANALYZE"));
}
