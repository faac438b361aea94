#include "store/PrecheckedRows.h"

#include "store/Database.h"
#include "store/DbError.h"

PrecheckedRows::PrecheckedRows(Database& db) : m_db(db) {
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints=ON"));
}

PrecheckedRows::~PrecheckedRows() {
    try {
        m_db.exec(QStringLiteral("PRAGMA ignore_check_constraints=OFF"));
    } catch (const DbError&) { // a destructor cannot report; the connection closes soon after a failure
    }
}
