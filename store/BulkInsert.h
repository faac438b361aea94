#pragma once

#include "store/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// Inserts many rows into one table through one prepared statement: a load of a whole table
// would spend most of its time preparing the same INSERT again for every row, as
// Database::insert does. Rows of a register table are fitted to its layout exactly as
// Database::insert fits them (texts cut to their width, a number that does not fit refused
// with a DbError naming table, column and value); other tables (scratch) take values as given.
//
// On SQLite the values are bound through the engine's own API (BulkInsertEngine); on any other
// engine through Qt. Either way a row is given whole, with add(), or value by value with the
// set...() calls and then addRow(); the typed calls take no QVariant, for loads that convert
// their source themselves. Destroy it before the Database it writes to.
class BulkInsert {
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One value per column, in the constructor's order. Throws DbError.
    void add(const QVariantList& values);

    // One row value by value: every column is set once, then addRow() stores it.
    void setNull(int column);
    // A whole number; refused (DbError) when it has more digits than a DECIMAL column holds.
    void setInteger(int column, qint64 value);
    // Text of code points below 128 only, which its caller has already held to the column: no
    // wider than a CHAR column, without trailing blanks, a date as yyyy-MM-dd. Must stay valid
    // until addRow().
    void setAsciiText(int column, QByteArrayView text);
    // Any value, fitted as add() fits it.
    void setValue(int column, const QVariant& value);
    void addRow();

    qint64 count() const { return m_count; }

private:
    QVariant fitted(const Column* column, const QVariant& value) const;
    void bind(int column, const QVariant& value); // already fitted

    QString m_table;
    QList<const Column*> m_columns; // nullptr: the value is stored as given
    qint64 m_count = 0;

    // The engine's own path.
    sqlite3* m_engine = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    std::vector<QByteArray> m_held; // text bound without a copy, kept until the row is stored

    // The portable path.
    QSqlQuery m_query;
};
