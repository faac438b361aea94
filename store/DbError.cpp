#include "store/DbError.h"

#include <QSqlError>

DbError DbError::fromEngine(const QSqlError& error) {
    const QString db = error.databaseText().trimmed();
    const QString text = db.isEmpty() ? error.text().trimmed() : db;
    // The native code may be an extended one (e.g. 275 for a CHECK constraint); its low byte
    // is the primary code.
    const QString native = error.nativeErrorCode();
    // A server's code is a five-character state: its class tells what happened.
    if (native.size() == 5 && !native.startsWith(QLatin1String("0x")))
        return DbError(text, serverCode(native));
    bool ok = false;
    const int code = native.toInt(&ok);
    return DbError(text, ok ? (code & 0xff) : 0);
}

int DbError::serverCode(const QString& state) {
    if (state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return Conflict;
    if (state == QLatin1String("55P03"))
        return Busy;
    if (state.startsWith(QLatin1String("23")))
        return Constraint;
    if (state == QLatin1String("53100"))
        return Full;
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02") ||
        state == QLatin1String("57P03"))
        return CantOpen;
    if (state == QLatin1String("25006"))
        return ReadOnly;
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return Corrupt;
    if (state.startsWith(QLatin1String("58")))
        return IoError;
    return 1; // an error of the statement
}
