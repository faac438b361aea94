#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlDatabase;
struct pg_conn;

// The writes (and the reads of one row a save locks) of a server connection run as the client library's own prepared
// statements, their values sent beside the statement. The driver writes every value into the text of an EXECUTE, which
// the server then reads back as expressions: a cost that grows with the values, a chapter row of a hundred and seventy
// cells taking milliseconds. Values go in the server's text form, so none is ever read as anything but data.
//
// Only when the program is linked to the same client library as the driver (of() is null
// otherwise, and the caller keeps to the driver).
class ServerStatements {
public:
    // The connection's client-library handle, or null.
    static pg_conn* connectionOf(QSqlDatabase& db);
    // `spelling` turns a statement into the server's SQL (Database::engineSql).
    using Spelling = std::function<QString(const QString&)>;
    static std::unique_ptr<ServerStatements> of(QSqlDatabase& db, Spelling spelling);
    ServerStatements(pg_conn* conn, Spelling spelling) : m_conn(conn), m_spelling(std::move(spelling)) {}

    // Runs a statement, `?` marking each value; returns the rows it wrote, and with `firstRow` the
    // first row it returned, as texts (a null as an empty text), with `names` its columns' names
    // in upper case. DbError when the server refuses it.
    int exec(const QString& sql, const QVariantList& params, QStringList* firstRow = nullptr,
             QStringList* names = nullptr);
    // Statements prepared before a change of the tables are prepared again.
    void forget();

    // `?` marks outside quotes numbered as the server wants them: $1, $2 ...
    static QString numbered(const QString& sql);

private:
    struct Prepared {
        QByteArray name;
        QList<unsigned int> types; // the server's type of each value
    };
    const Prepared& prepare(const QString& sql);

    pg_conn* m_conn;
    Spelling m_spelling;
    QHash<QString, Prepared> m_prepared;
    int m_next = 0;
};
