#include "store/BulkWork.h"

#include "store/Database.h"
#include "store/DbError.h"

BulkWork::BulkWork(Database& db) : m_db(db) {
    m_cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    m_tempStore = db.scalar(QStringLiteral("PRAGMA temp_store")).toInt();
    // Large enough to hold the indexes a merge or a year copy of a big commune writes into; the
    // engine takes the pages only as it needs them.
    db.exec(QStringLiteral("PRAGMA cache_size=-524288")); // 512 MB
    db.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
}

BulkWork::~BulkWork() {
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_cacheSize));
        m_db.exec(QStringLiteral("PRAGMA temp_store=%1").arg(m_tempStore));
    } catch (const DbError&) { // a destructor cannot report; the settings only cost speed
    }
}
