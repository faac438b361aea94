#include "store/BulkWork.h"

#include "store/Database.h"
#include "store/DbError.h"

BulkWork::BulkWork(Database& db, Journal journal) : m_db(db) {
    m_cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    m_tempStore = db.scalar(QStringLiteral("PRAGMA temp_store")).toInt();
    // Large enough to hold the indexes a merge or a year copy of a big commune writes into; the
    // engine takes the pages only as it needs them.
    db.exec(QStringLiteral("PRAGMA cache_size=-524288")); // 512 MB
    db.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    if (journal == Journal::InMemory && db.engine() == Database::Engine::File) {
        m_journalMode = db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
        db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    }
}

BulkWork::~BulkWork() {
    try {
        if (!m_journalMode.isEmpty() && m_db.transactionDepth() == 0)
            m_db.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(m_journalMode));
        m_db.exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_cacheSize));
        m_db.exec(QStringLiteral("PRAGMA temp_store=%1").arg(m_tempStore));
    } catch (const DbError&) { // a destructor cannot report; the settings only cost speed
    }
}
