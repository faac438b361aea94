#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
struct pg_conn;

// Rows loaded into a table of a server database as one COPY stream, inside the caller's
// transaction: a whole register moves in a fraction of the time one statement per group of rows
// takes. Values are written in the server's text form, each escaped, so no value is ever read as
// anything but data.
//
// Only when the program is linked to the same client library as the driver (available());
// otherwise the caller keeps to statements.
class ServerCopy {
public:
    static bool available(Database& db);

    // Starts the stream; DbError when the server refuses it.
    ServerCopy(Database& db, const QString& table, const QStringList& columns);
    ~ServerCopy(); // a stream not finished is abandoned: the server fails it, the transaction rolls back
    ServerCopy(const ServerCopy&) = delete;
    ServerCopy& operator=(const ServerCopy&) = delete;

    void add(const QVariantList& row); // one value per column, in order
    void finish();                     // ends the stream; DbError when the server refuses the rows

    // A value as the text form writes it ("\N" for a null); for tests.
    static void appendValue(QByteArray& out, const QVariant& value);

private:
    void send();

    pg_conn* m_conn = nullptr;
    QByteArray m_buffer;
    bool m_open = false;
};
