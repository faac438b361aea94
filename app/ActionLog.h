#pragma once

#include <QString>

class Database;

// The log of every change of register data: one LOG row per action, trimmed at each local
// start to the most recent entries.
class ActionLog {
public:
    static constexpr int Retention = 1000;

    // Appends one row: next IDLOG, today, the time as HH:mm:ss, the text (its first 120
    // characters) and the operator (its first 16 characters).
    static void WriteLog(Database& db, const QString& text);
    // The same on the program's open database.
    static void WriteLog(const QString& text);

    // Keeps the last Retention entries: with at least Retention rows, rows whose IDLOG is below
    // (latest IDLOG - Retention) are deleted. Returns how many rows went.
    static int TrimLog(Database& db);
};
