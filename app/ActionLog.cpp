#include "app/ActionLog.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QDate>
#include <QTime>

void ActionLog::WriteLog(Database& db, const QString& text) {
    const qint64 id = Settings::NextId(QStringLiteral("IDLOG"));
    db.insert(QStringLiteral("LOG"),
              {{QStringLiteral("IDLOG"), id},
               {QStringLiteral("DATAL"), QDate::currentDate()},
               {QStringLiteral("ORA"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
               {QStringLiteral("ACTIUNE"), text},
               {QStringLiteral("UTILIZATOR"), AppState::current().OperatorName}});
}

void ActionLog::WriteLog(const QString& text) {
    Database* db = AppState::current().Db;
    if (!db)
        throw DbError(QStringLiteral("Baza de date nu este deschisa."));
    WriteLog(*db, text);
}

int ActionLog::TrimLog(Database& db) {
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"LOG\"")).toLongLong();
    if (rows < Retention)
        return 0;
    // Identifiers grow in the order of writing, so the highest is the entry appended last.
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(\"IDLOG\") FROM \"LOG\"")).toLongLong();
    return db.exec(QStringLiteral("DELETE FROM \"LOG\" WHERE \"IDLOG\" < ?"), {last - Retention});
}
