#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// Moves a whole register between a data folder's database and a server database: every register
// table and the database settings, in one transaction of the receiving side.
class ServerTransfer {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // Replaces every register table of `target` by the rows of `source` and the database settings
    // by `settingsLines` (the lines of a "Velmora.set" file); all or nothing.
    static void copyRegister(Database& source, Database& target, const QStringList& settingsLines,
                             const Progress& progress = {});
    // The settings of a server database as the lines of a "Velmora.set" file.
    static QStringList settingsLines(Database& server);
};
