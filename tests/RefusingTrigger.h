#pragma once

#include "store/Database.h"

#include <QString>

// Makes the database refuse a change of a table with `message`, as a damaged or locked table
// would: `event` is INSERT, UPDATE or DELETE; `when` (on NEW's or OLD's columns) narrows it to
// some rows, empty for every row. Written in each engine's own trigger language.
inline void refuseChanges(Database& db, const QString& name, const QString& event, const QString& table,
                          const QString& message, const QString& when = {}) {
    if (!db.isServer()) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                    .arg(name, event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
        return;
    }
    db.exec(QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS "
                           "'BEGIN RAISE EXCEPTION ''%2''; END'")
                .arg(name, message));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1_f()")
                .arg(name, event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN (") + when + ')'));
}
