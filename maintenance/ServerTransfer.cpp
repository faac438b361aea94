#include "maintenance/ServerTransfer.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/ServerCopy.h"
#include "store/SettingsTable.h"
#include "store/TableCreator.h"

namespace {

// Rows go in groups of this many per statement: one round trip carries many rows.
constexpr int kRowsPerStatement = 200;

} // namespace

void ServerTransfer::copyRegister(Database& source, Database& target, const QStringList& settingsLines,
                                  const Progress& progress) {
    TableCreator::createMissingTables(target);
    const QList<Table>& tables = Schema::tables();
    Database::Transaction tx(target);
    // A server takes each table as one stream; a data folder, or a server the program cannot
    // stream to, takes groups of rows per statement.
    const bool copy = ServerCopy::available(target);
    int done = 0;
    for (const Table& t : tables) {
        if (progress)
            progress(t.name, done, static_cast<int>(tables.size()));
        target.exec(QStringLiteral("DELETE FROM %1").arg(quoted(t.name)));
        QStringList names;
        QStringList columns;
        for (const Column& c : t.columns) {
            names << c.name;
            columns << quoted(c.name);
        }
        // The order rows were written in, so the server holds them as the file did.
        Cursor c =
            source.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(", "), quoted(t.name)));
        QVariantList values;
        if (copy) {
            ServerCopy stream(target, t.name, names);
            values.resize(columns.size());
            while (c.next()) {
                for (int i = 0; i < columns.size(); ++i)
                    values[i] = c.value(i);
                stream.add(values);
            }
            stream.finish();
            ++done;
            continue;
        }
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quoted(t.name), columns.join(", "));
        const QString oneRow = '(' + QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(", ") + ')';
        auto flush = [&](QVariantList& rowValues, int rows) {
            if (rows == 0)
                return;
            target.exec(head + QStringList(QList<QString>(rows, oneRow)).join(", "), rowValues);
            rowValues.clear();
        };
        int rows = 0;
        while (c.next()) {
            for (int i = 0; i < columns.size(); ++i)
                values << c.value(i);
            if (++rows == kRowsPerStatement) {
                flush(values, rows);
                rows = 0;
            }
        }
        flush(values, rows);
        ++done;
    }
    if (target.isServer())
        SettingsTable(target).replaceWith(settingsLines);
    tx.commit();
    if (progress)
        progress(QString(), done, static_cast<int>(tables.size()));
}

QStringList ServerTransfer::settingsLines(Database& server) {
    return SettingsTable(server).lines();
}
