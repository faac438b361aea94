#include "store/BulkInsertEngine.h"

#include "store/Database.h"
#include "store/DbError.h"

#include <QSqlDriver>
#include <atomic>
#include <mutex>

#ifdef VELMORA_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

std::atomic<int> portableOnly{0};

#ifdef VELMORA_HAVE_SQLITE3
// Whether the driver's engine is the library this program is linked to: a process-wide setting
// of ours (the soft heap limit) must read back through the driver. Two copies of the same
// version would each keep their own.
bool driverSharesOurLibrary(Database& db) {
    static std::once_flag once;
    static bool shared = false;
    std::call_once(once, [&db] {
        const sqlite3_int64 before = sqlite3_soft_heap_limit64(-1);
        const sqlite3_int64 probe = before + 0x2F5A3C1;
        sqlite3_soft_heap_limit64(probe);
        try {
            shared = db.scalar(QStringLiteral("PRAGMA soft_heap_limit")).toLongLong() == probe;
        } catch (const DbError&) {
            shared = false;
        }
        sqlite3_soft_heap_limit64(before);
    });
    return shared;
}
#endif

} // namespace

BulkInsertEngine::PortableOnly::PortableOnly() {
    ++portableOnly;
}

BulkInsertEngine::PortableOnly::~PortableOnly() {
    --portableOnly;
}

sqlite3* BulkInsertEngine::sqlite(Database& db) {
#ifdef VELMORA_HAVE_SQLITE3
    if (portableOnly.load() > 0)
        return nullptr;
    const QSqlDriver* driver = db.connection().driver();
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection || !driverSharesOurLibrary(db))
        return nullptr;
    return connection;
#else
    Q_UNUSED(db);
    return nullptr;
#endif
}

DbError BulkInsertEngine::lastError(sqlite3* db) {
#ifdef VELMORA_HAVE_SQLITE3
    return DbError(QString::fromUtf8(sqlite3_errmsg(db)).trimmed(), sqlite3_extended_errcode(db) & 0xff);
#else
    Q_UNUSED(db);
    return DbError(QStringLiteral("Motorul bazei de date nu este disponibil."));
#endif
}
