#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// An error of the data store. The text is the engine's own message for a refused statement, or
// our sentence naming the table, column or folder at fault. `engineCode` is the engine's primary
// result code (0 when the error is ours), from which the user's message is chosen.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int engineCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_engineCode(engineCode) {}
    const QString& message() const noexcept { return m_message; }
    int engineCode() const noexcept { return m_engineCode; }

    // The engine's failure as an error: its own text and its primary result code.
    static DbError fromEngine(const QSqlError& error);

    // The engine's primary result codes the user's message tells apart.
    enum Code {
        Busy = 5,      // another connection is writing
        Locked = 6,    // a table is locked
        ReadOnly = 8,  // the file cannot be written
        IoError = 10,  // the disk failed a read or write
        Corrupt = 11,  // the file is damaged
        Full = 13,     // the disk is full
        CantOpen = 14, // the file cannot be opened
        Constraint = 19,
        NotADb = 26,
        // The server gave up on one of two transactions that met (a serialization failure or a
        // deadlock): the whole transaction may be run again.
        Conflict = 1001
    };

private:
    static int serverCode(const QString& state);

    QString m_message;
    int m_engineCode = 0;
};
