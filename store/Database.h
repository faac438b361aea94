#pragma once

#include "store/Cursor.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One ordered list of column = value pairs for a row write.
class ServerStatements;

using RowValues = QList<QPair<QString, QVariant>>;

// The register's database: one SQLite file "Velmora.db" in a data directory, or a database on a
// PostgreSQL server named by its address. Every statement is parameterised; every failure is a
// DbError carrying the engine's message. Statements are written once, in SQL both engines take;
// what only one engine has (its catalogue, its pragmas) stays behind this class.
class Database {
public:
    enum class Mode {
        Local,  // the data directory is on this machine
        Network // a shared folder: several workstations open the same file
    };
    enum class Engine {
        File,  // SQLite: one file in a data directory
        Server // PostgreSQL: a database on a server
    };

    static const QString FileName; // "Velmora.db"

    // How long a statement waits for another workstation's write before it fails (15 s).
    static void setBusyTimeoutMs(int ms);

    // Whether a location names a server database ("postgresql://host[:port]/dbname?user=...")
    // rather than a data directory.
    static bool isServerAddress(const QString& location);

    // Opens (creating when missing) the database of a data directory, or connects to the server
    // database a location names. A directory that cannot be created or written, and a server that
    // cannot be reached or refuses the connection, are refused with a message naming them.
    explicit Database(const QString& location, Mode mode = Mode::Local);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The data directory; empty for a server database.
    const QString& dataDir() const { return m_dataDir; }
    // The database file, or the server database's address, as messages name it.
    QString filePath() const;
    Mode mode() const { return m_mode; }
    Engine engine() const { return m_engine; }
    bool isServer() const { return m_engine == Engine::Server; }

    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    Cursor query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The first row of a statement as texts (a null as an empty text), empty when it returns none;
    // with `names`, its columns' names in upper case. On a server the quickest way to one row: a
    // save's locked read, or the counts of its writes.
    QStringList firstRow(const QString& sql, const QVariantList& params = {}, QStringList* names = nullptr);

    // Row writes fitted to the register's layout: texts cut to their width, numbers that do
    // not fit their digits refused (DbError naming table, column and value).
    void insert(const QString& table, const RowValues& values);
    int update(const QString& table, const RowValues& values, const QString& where,
               const QVariantList& whereParams = {});

    // A statement and its values, as insert() and update() run them.
    struct Statement {
        QString sql;
        QVariantList params;
    };
    Statement insertStatement(const QString& table, const RowValues& values) const;
    Statement updateStatement(const QString& table, const RowValues& values, const QString& where,
                              const QVariantList& whereParams = {}) const;
    // The values as insert() and update() bind them, the quoted column names appended to
    // `columns`: for a statement of a caller's own that writes a row.
    QVariantList fitted(const QString& table, const RowValues& values, QStringList& columns) const;

    bool tableExists(const QString& table);
    QStringList columnNames(const QString& table); // in table order; empty when the table is missing
    // Upper-case column name -> declared type as the register writes it (DECIMAL(10,0), CHAR(40),
    // DATE); empty when the table is missing.
    QHash<QString, QString> columnTypes(const QString& table);

    // Nested transactions: the outermost is a real transaction, inner ones are savepoints,
    // so a command that runs inside a larger one is still undone with it.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // The engine's own maintenance: reclaims deleted rows' space and refreshes statistics.
    void compact();

    // The engine's connection, for models that need one (read-only views).
    QSqlDatabase& connection() { return m_db; }
    // A statement as this engine takes it, for those who prepare on the connection themselves.
    QString engineSql(const QString& sql) const;

    class Transaction {
    public:
        explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
        ~Transaction() {
            if (!m_done) {
                try {
                    m_db.rollback();
                } catch (...) { // a destructor cannot report; the outer error is already on its way
                }
            }
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() {
            m_db.commit();
            m_done = true;
        }

    private:
        Database& m_db;
        bool m_done = false;
    };

private:
    void openFile();
    void openServer(const QString& address);
    std::unique_ptr<QSqlQuery> run(const QString& sql, const QVariantList& params, bool forwardOnly);
    QSqlQuery& prepared(const QString& sql);

    QString m_dataDir;
    QString m_address; // the server's, without any password
    Mode m_mode;
    Engine m_engine = Engine::File;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_depth = 0;
    // Statements that change rows are prepared once and run many times (imports insert
    // hundreds of thousands of rows through the same text).
    QHash<QString, QSqlQuery> m_prepared;
    // A server's writes, through the client library where the program has it.
    std::unique_ptr<ServerStatements> m_statements;
};
