#pragma once

#include "store/Database.h"

#include <QStringList>

// Brings a database to the full set of register tables. An existing table is checked against the
// layout but never changed here; bringing old layouts up to date is the upgrade's job.
class TableCreator {
public:
    // Creates, in the fixed table order, every register table the database lacks, with our
    // key indexes, and the indexes an existing table lacks; returns the names of the tables
    // created. All or nothing, and nothing when an existing table has another layout.
    static QStringList createMissingTables(Database& db);
    // Refuses (DbError naming the table and column) an existing table that lacks a column of
    // the register's layout or declares it with another type. Reads only.
    static void checkExistingLayouts(Database& db);
    // Creates a table of a register table's layout under another name (scratch tables);
    // returns false when a table of that name already exists.
    static bool createTableAs(Database& db, const QString& layoutName, const QString& asName);
    // The register tables the database lacks (empty for a complete register).
    static QStringList missingTables(Database& db);
    // Whether a folder holds a complete register database (every table present), looked at
    // without creating or changing anything there.
    static bool isCompleteRegister(const QString& folder);
};
