#pragma once

class Database;

// Rows copied from tables of the register's own layout (a backup's scratch copy merged into the
// register) passed the same column checks when they were loaded there; checking every value of
// every row again costs about as much as the copy itself. While this object lives the connection
// skips the tables' CHECK constraints; the caller checks any value the copy computes itself.
class PrecheckedRows {
public:
    explicit PrecheckedRows(Database& db);
    ~PrecheckedRows(); // every later write is checked again
    PrecheckedRows(const PrecheckedRows&) = delete;
    PrecheckedRows& operator=(const PrecheckedRows&) = delete;

private:
    Database& m_db;
};
