#pragma once

#include <QList>
#include <QString>

class Database;
class WriteBatch;

// The log of every change of register data: one LOG row per action, trimmed at each local
// start to the most recent entries.
class ActionLog {
public:
    static constexpr int Retention = 1000;
    // Log identifiers are taken from "Velmora.set" this many at a time, under the file's lock, so
    // a line costs no write of the file; every workstation still gets identifiers of its own.
    static constexpr int IdBlock = 64;

    // Appends one row: next IDLOG, today, the time as HH:mm:ss, the text (its first 120
    // characters) and the operator (its first 16 characters).
    static void WriteLog(Database& db, const QString& text);
    // The same line as a write of a command's batch; returns its step. Once the batch has run,
    // afterBatch() writes the line the batch could not number (a server's counter holding
    // anything but a plain number), as WriteLog does.
    static int WriteLog(WriteBatch& batch, const QString& text);
    static void afterBatch(Database& db, const QString& text, int step, const QList<int>& written);
    // The same on the program's open database.
    static void WriteLog(const QString& text);
    // The identifier of the next log line: the next of this program's reserved block, a new
    // block when it is used up or when the counter was set back below it (a restore, a start-up
    // re-synchronisation, another data directory).
    static qint64 NextLogId();
    // Drops what is left of the reserved block (the next line takes a new one).
    static void forgetReservedIds();

    // Keeps the last Retention entries: with at least Retention rows, rows whose IDLOG is below
    // (latest IDLOG - Retention) are deleted. Returns how many rows went.
    static int TrimLog(Database& db);
};
