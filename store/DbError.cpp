#include "store/DbError.h"

#include <QSqlError>

DbError DbError::fromEngine(const QSqlError& error) {
    const QString db = error.databaseText().trimmed();
    const QString text = db.isEmpty() ? error.text().trimmed() : db;
    // The native code may be an extended one (e.g. 275 for a CHECK constraint); its low byte
    // is the primary code.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DbError(text, ok ? (code & 0xff) : 0);
}
