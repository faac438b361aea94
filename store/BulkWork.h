#pragma once

#include <QString>

class Database;

// A statement or two that move many rows on the register's connection (a year copy, a backup's
// merge): while this object lives the connection keeps a large page cache and its temporary
// tables in memory, so a long transaction does not spill half-written pages to the disk and
// sync the journal again and again. The durability of the commit is unchanged.
class BulkWork {
public:
    // Kept: the journal as the connection has it. InMemory: for a database being built in a folder
    // that a crash throws away whole (an import's work copy); no journal file is written, and the
    // commit still reaches the disk before the folder is marked ready.
    enum class Journal { Kept, InMemory };

    explicit BulkWork(Database& db, Journal journal = Journal::Kept);
    ~BulkWork(); // the connection's own settings come back
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

private:
    Database& m_db;
    qint64 m_cacheSize = 0;
    int m_tempStore = 0;
    QString m_journalMode; // empty when kept
};
