#pragma once

#include "store/LayoutUpgrade.h"

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The register exchanged with a folder of dBase tables, one file per table under the name the
// layout gives it (Volume.DBF, Cap2b.DBF ...): what backups hold and what older editions of
// the program wrote. File names are matched without regard to case, as on Windows.
class DbfExchange {
public:
    using Progress = std::function<void(int done, int total)>;

    struct ImportReport {
        bool ok = false;
        QString error;       // why nothing was imported, naming the file, table or column at fault
        QStringList loaded;  // tables whose rows were replaced, in table order
        QStringList missing; // tables without a file in the folder: their rows were kept
        LayoutProbes probes; // the older layouts found among the folder's tables
    };

    // Writes every register table as <folder>/<file name> with the layout's exact fields, its
    // rows in stored order. All tables are read in one transaction, so the files show one
    // moment of the database; each file appears whole or not at all. A table the database
    // lacks is written empty. Progress is reported once per table.
    static bool exportTables(Database& db, const QString& folder, QString* error = nullptr,
                             const Progress& progress = {});

    // In one transaction, replaces the rows of every register table whose file the folder
    // holds with that file's rows, once older layouts have been brought to the present one;
    // columns are matched by name, a column the file lacks stays empty. Missing register tables
    // are created. On any fault (a damaged file, a value that does not fit its column) the
    // database is left as it was. Progress is reported once per table loaded.
    static ImportReport importTables(Database& db, const QString& folder, const Progress& progress = {},
                                     const LayoutUpgrade::Options& options = {});
};
