#pragma once

#include <QtGlobal>

class Database;

// A statement or two that move many rows on the register's connection (a year copy, a backup's
// merge): while this object lives the connection keeps a large page cache and its temporary
// tables in memory, so a long transaction does not spill half-written pages to the disk and
// sync the journal again and again. The durability of the commit is unchanged.
class BulkWork {
public:
    explicit BulkWork(Database& db);
    ~BulkWork(); // the connection's own settings come back
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

private:
    Database& m_db;
    qint64 m_cacheSize = 0;
    int m_tempStore = 0;
};
