#include "store/AttachedDatabase.h"

#include "store/Database.h"
#include "store/DbError.h"

AttachedDatabase::AttachedDatabase(Database& db, const QString& path, const QString& schema)
    : m_db(db), m_schema(schema) {
    // The engine attaches outside a transaction only.
    if (db.transactionDepth() > 0)
        throw DbError(QStringLiteral("Baza de date %1 nu poate fi deschisa in timpul unei tranzactii.").arg(path));
    db.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {path});
}

AttachedDatabase::~AttachedDatabase() {
    try {
        m_db.exec(QStringLiteral("DETACH DATABASE %1").arg(m_schema));
    } catch (const DbError&) { // a destructor cannot report; the connection drops it when it closes
    }
}

bool AttachedDatabase::hasTable(const QString& table) {
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND upper(name) = upper(?)")
                    .arg(m_schema),
                {table})
        .isValid();
}
