#pragma once

#include <QString>

// The register's statements as the database server takes them. The register writes its names in
// upper case, quoted or not; the server folds unquoted names to lower case, so quoted names are
// lowered too and every name meets the same table. Column types of a new table take the server's
// nearest form (whole numbers, texts of a most width), their limits kept by the same checks.
namespace ServerSql {
QString translate(const QString& sql);
// A type as the server names it, as the register writes it: "bigint" -> "DECIMAL",
// "character varying(40)" -> "CHAR(40)", "date" -> "DATE".
QString registerType(const QString& serverType);
// Whether a statement is one the server cannot prepare (transaction control, table changes,
// settings): those run as they are, without values.
bool runsDirect(const QString& sql);
// Whether a statement changes the tables' layout, after which statements prepared before it may
// no longer fit (a prepared "SELECT *" refuses a table that gained a column).
bool changesLayout(const QString& sql);
// Whether a statement tunes the file engine (PRAGMA): a server passes over it.
bool isFileTuning(const QString& sql);
} // namespace ServerSql
