#pragma once

#include <QString>

class Database;

// A second database file opened on the register's connection under a schema name, so that one
// statement can read it and write the register ("INSERT INTO VOLUME SELECT ... FROM IMP.VOLUME").
// It is read only through statements; it leaves with this object.
class AttachedDatabase {
public:
    // Throws DbError when the file cannot be opened or the connection is inside a transaction.
    AttachedDatabase(Database& db, const QString& path, const QString& schema);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

    const QString& schema() const { return m_schema; }
    // Whether the attached file holds a table of that name.
    bool hasTable(const QString& table);

private:
    Database& m_db;
    QString m_schema;
};
