#pragma once

#include "store/Schema.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// Inserts many rows into one table through one prepared statement: a load of a whole table
// would spend most of its time preparing the same INSERT again for every row, as
// Database::insert does. Rows of a register table are fitted to its layout exactly as
// Database::insert fits them (texts cut to their width, a number that does not fit refused
// with a DbError naming table, column and value); other tables (scratch) take values as given.
// Destroy it before the Database it writes to.
class BulkInsert {
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One value per column, in the constructor's order. Throws DbError.
    void add(const QVariantList& values);
    qint64 count() const { return m_count; }

private:
    QVariant fitted(const Column* column, const QVariant& value) const;

    QString m_table;
    QList<const Column*> m_columns; // nullptr: the value is stored as given
    QSqlQuery m_query;
    qint64 m_count = 0;
};
