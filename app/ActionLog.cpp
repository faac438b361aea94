#include "app/ActionLog.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/SettingsTable.h"
#include "store/WriteBatch.h"

#include "app/SettingsKeys.h"

#include <QDate>
#include <QMutex>
#include <QTime>

namespace {
QMutex blockMutex;
QString blockFile; // the settings file the block was taken from
qint64 blockNext = 0;
qint64 blockEnd = 0;
} // namespace

void ActionLog::forgetReservedIds() {
    const QMutexLocker lock(&blockMutex);
    blockFile.clear();
    blockNext = blockEnd = 0;
}

qint64 ActionLog::NextLogId() {
    const QMutexLocker lock(&blockMutex);
    QString& file = blockFile;
    qint64& next = blockNext;
    qint64& end = blockEnd;
    const QString path = AppState::current().dbSettingsPath();
    // Reading the counter (no lock, no write) tells whether the block is still ours.
    if (path != file || next >= end || Settings::PeekId(Counters::IdLog) < end) {
        qint64 reserved = 0;
        next = Settings::ReserveIds(Counters::IdLog, IdBlock, &reserved);
        end = next + reserved;
        file = path;
    }
    return next++;
}

namespace {

RowValues entryOf(const QString& text) {
    return {{QStringLiteral("DATAL"), QDate::currentDate()},
            {QStringLiteral("ORA"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
            {QStringLiteral("ACTIUNE"), text},
            {QStringLiteral("UTILIZATOR"), AppState::current().OperatorName}};
}

// The line with an identifier of this program's reserved block.
RowValues numberedFromBlock(Database& db, const RowValues& entry) {
    qint64 id = ActionLog::NextLogId();
    // A restored or merged log may already hold identifiers of the block: a fresh block then.
    if (db.scalar(QStringLiteral("SELECT 1 FROM \"LOG\" WHERE \"IDLOG\" = ?"), {id}).isValid()) {
        ActionLog::forgetReservedIds();
        id = ActionLog::NextLogId();
    }
    RowValues row{{QStringLiteral("IDLOG"), id}};
    row << entry;
    return row;
}

} // namespace

int ActionLog::WriteLog(WriteBatch& batch, const QString& text) {
    // On a server the counter is one row of the database: advanced in the caller's transaction,
    // it hands each identifier out once, and a restore brings it back with the log. The line is
    // numbered and written by the batch's one statement.
    if (batch.together())
        return SettingsTable(batch.database())
            .advanceInto(batch, QStringLiteral("INDEX"), Counters::IdLog, QStringLiteral("LOG"),
                         QStringLiteral("IDLOG"), entryOf(text));
    return batch.insert(QStringLiteral("LOG"), numberedFromBlock(batch.database(), entryOf(text)));
}

void ActionLog::afterBatch(Database& db, const QString& text, int step, const QList<int>& written) {
    // A server's counter holding no plain number numbers nothing: the block's way then.
    if (written.value(step) == 0)
        db.insert(QStringLiteral("LOG"), numberedFromBlock(db, entryOf(text)));
}

void ActionLog::WriteLog(Database& db, const QString& text) {
    WriteBatch batch(db);
    const int step = WriteLog(batch, text);
    afterBatch(db, text, step, batch.run());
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
