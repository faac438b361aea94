#pragma once

#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

// The database's own settings ("Velmora.set": sections of keys) kept as a table of a server
// database, where there is no shared folder to hold the file. Sections and keys are
// case-insensitive, as in the file. A value changed through `update` is read and written under
// the row's lock inside the caller's transaction, so two workstations never see the same value.
class WriteBatch;

class SettingsTable {
public:
    static const QString Name; // "VELMORA_SET"

    explicit SettingsTable(Database& db) : m_db(db) {}
    // Creates the table when the database lacks it (the register's tables are made with it).
    static void create(Database& db);

    QString read(const QString& section, const QString& key); // missing -> empty
    void write(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);
    // The value after `change`, which receives the present one (empty when missing).
    QString update(const QString& section, const QString& key, const std::function<QString(const QString&)>& change);
    // A counter holding a plain whole number: its value taken and the counter advanced by one in
    // one statement, the row locked until the caller's transaction ends. -1 when the row is
    // missing or holds anything else (the caller then goes through update()).
    qint64 advance(const QString& section, const QString& key);
    // As advance(), as writes of a server's `batch`, with a new row of `table` holding `values` and
    // the value taken as `idColumn`: an identifier and the row it goes into in one round trip.
    // Returns the step of the row's insert, which writes nothing where advance() gives -1.
    int advanceInto(WriteBatch& batch, const QString& section, const QString& key, const QString& table,
                    const QString& idColumn, const RowValues& values);

    // Every line as the file would hold it ("[SECTION]", "KEY=value"), sections in name order.
    QStringList lines();
    // Replaces every value by those of a file's lines.
    void replaceWith(const QStringList& lines);

private:
    Database& m_db;
};
