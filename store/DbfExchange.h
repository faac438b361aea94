#pragma once

#include "store/LayoutUpgrade.h"
#include "store/Schema.h"

#include <QString>
#include <QStringList>
#include <functional>

class Database;
class DbfReader;

// The register exchanged with a folder of dBase tables, one file per table under the name the
// layout gives it (Volume.DBF, Cap2b.DBF ...): what backups hold and what older editions of
// the program wrote. File names are matched without regard to case, as on Windows.
class DbfExchange {
public:
    using Progress = std::function<void(int done, int total)>;

    struct ImportReport {
        QStringList loaded;  // tables whose rows were replaced, in table order
        QStringList missing; // tables without a file in the folder: their rows were kept
        LayoutProbes probes; // the older layouts found among the folder's tables
    };

    // Writes every register table as <folder>/<file name> with the layout's exact fields, its
    // rows in stored order. All tables are read in one transaction, so the files show one
    // moment of the database; each file appears whole or not at all. A table the database
    // lacks is written empty. Progress is reported once per table. Throws DbError naming the
    // file or folder at fault.
    static void exportTables(Database& db, const QString& folder, const Progress& progress = {});

    // In one transaction, replaces the rows of every register table whose file the folder
    // holds with that file's rows, once older layouts have been brought to the present one;
    // columns are matched by name, a column the file lacks stays empty. Missing register tables
    // are created. On any fault (a damaged file, a value that does not fit its column) the
    // database is left as it was and DbError names the file, table or column at fault.
    // Progress is reported once per table loaded.
    static ImportReport importTables(Database& db, const QString& folder, const Progress& progress = {},
                                     const LayoutUpgrade::Options& options = {});

    // A whole register loaded table by table into a database nobody uses yet (a restore's
    // staging, an archive's working copy), from tables that arrive one after another (a restore
    // reads them out of its archive as it goes). Everything happens in one transaction, with
    // the engine's bulk path: the register tables the database lacks are created bare, filled,
    // and given their indexes only at the end; the journal is kept in memory and nothing is
    // synced, since a failure throws the whole file away rather than repairing it. The caller
    // makes the file durable once it is complete.
    // A database read once and thrown away (a backup being merged) needs no indexes.
    enum class Indexes { Build, Skip };

    class BulkLoad {
    public:
        // Throws DbError. The database must not be in a transaction.
        explicit BulkLoad(Database& db, Indexes indexes = Indexes::Build);
        // Undoes everything unless finish() succeeded.
        ~BulkLoad();
        BulkLoad(const BulkLoad&) = delete;
        BulkLoad& operator=(const BulkLoad&) = delete;

        // Whether a table file in this layout can go straight in with load(): a register table in
        // the present layout. Any other goes through importTables(), which brings older layouts to
        // the present one.
        static bool loadsDirectly(const QString& table, const QList<DbfField>& fields);
        // Replaces the table's rows with the file's (named `file` in messages). Throws DbError;
        // wrap it in a Database::Transaction to undo a table on its own.
        void load(const Table& table, DbfReader& reader, const QString& file);
        // The indexes, then the commit. Throws DbError.
        void finish();

    private:
        void restoreSettings();

        Database& m_db;
        Indexes m_indexes;
        QList<const Table*> m_created;
        bool m_open = false;
    };
};
