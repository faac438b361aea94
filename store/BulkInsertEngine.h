#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
class Database;
class DbError;

// The SQLite connection under a Database, for the two bulk paths that work through the engine's
// own API: loading whole tables (BulkInsert) and reading them out for a backup (DbfTableExport).
// Qt's binding builds a placeholder name for every bound value, which was the largest single
// cost of a restore; everything else keeps to Qt and stays portable.
//
// Null, and the callers take their portable path, when the database is not SQLite, when the
// program was built without the SQLite library, or when the driver runs its own copy of the
// engine (Qt's bundled one, as on Windows): a connection of one copy must never be handed to
// the functions of another.
namespace BulkInsertEngine {

sqlite3* sqlite(Database& db);

// The engine's last error on that connection, as DbError::fromEngine gives Qt's.
DbError lastError(sqlite3* db);

// A test hook: while one exists, sqlite() gives null, so a test runs the portable path on SQLite
// and compares it with the engine's.
class PortableOnly {
public:
    PortableOnly();
    ~PortableOnly();
    PortableOnly(const PortableOnly&) = delete;
    PortableOnly& operator=(const PortableOnly&) = delete;
};

} // namespace BulkInsertEngine
