#pragma once

#include "store/Cursor.h"

#include <QString>
#include <QVariantList>
#include <optional>

class Database;
struct sqlite3_stmt;

// A query's rows read straight from the engine, for reports that walk every position: a whole
// number or a text is taken from the row as it is, without the value cache and the QVariant every
// field of a Cursor passes through. On a server, or where the driver runs an engine of its own,
// the rows come through a Cursor with the same answers.
class RowReader {
public:
    RowReader(Database& db, const QString& sql, const QVariantList& params = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    bool next(); // moves to the next row; false at the end; DbError when the engine fails
    bool isNull(int column) const;
    qint64 integer(int column) const; // NULL -> 0
    QString text(int column) const;   // NULL -> empty
    QVariant value(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    std::optional<Cursor> m_cursor;
    QString m_sql;
};
