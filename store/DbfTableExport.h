#pragma once

#include "store/DbfWriter.h"
#include "store/Schema.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

class Database;

// A register table's dBase file, exactly as DbfWriter writes it (the layout's fields, code page
// 1250, rows in stored order), made straight from the database in pieces, so a backup packs it
// as it is made and never writes it to disk.
//
// Run it inside a transaction of the caller's: the row count the header announces and the rows
// that follow then come from one moment of the database. A table the database lacks is an empty
// file. On SQLite the rows are read and their fields written through the engine's own API; values
// of an unusual kind, and every value on another engine, go through DbfWriter's own conversion,
// so both paths give the same bytes.
class DbfTableExport {
public:
    // Counts the rows. Throws DbError.
    DbfTableExport(Database& db, const Table& table);

    const Table& table() const { return m_table; }
    // The file's size in bytes: header, records and end mark.
    qint64 size() const { return m_size; }

    // Hands the whole file to `out` in pieces of up to about 256 KiB. Returns false as soon as
    // `out` does (it has its own reason). Throws DbError when the database fails, a value cannot
    // be stored in its field, or the table does not hold the rows it was counted with.
    bool write(const std::function<bool(QByteArrayView)>& out);

private:
    bool writeThroughEngine(const std::function<bool(QByteArrayView)>& out);
    bool writeThroughQt(const std::function<bool(QByteArrayView)>& out);
    [[noreturn]] void changedMeanwhile(qint64 rows) const;

    Database& m_db;
    const Table& m_table;
    DbfWriter m_writer;
    bool m_exists = false;
    qint64 m_rows = 0;
    qint64 m_size = 0;
};
