#pragma once

#include "maintenance/ArchiveReport.h"
#include "store/DbfExchange.h"

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// Opens a ".vm1" archive into a folder and the database in it in one go: the register's tables
// go from the archive straight into the database and never reach the disk as dBase files; every
// other file is written into the folder, each whole or not at all, as Archive::DecompressFiles
// writes it.
//
// The archive is read and inflated on a worker thread while this thread loads the tables, in one
// transaction through DbfExchange::BulkLoad. A table in the present layout is loaded while its
// entry is read. A table of an older layout is set aside in the scratch folder and, once the
// whole archive is read, brought to the present layout together with the tables it needs
// (DbfExchange::importTables); a table already loaded that the upgrade needs is read again from
// the archive for it. Older archives therefore restore as before, only the usual case is faster.
class ArchiveImport {
public:
    enum class OnDamage {
        Abandon,         // a restore: any fault fails the whole, the caller throws the result away
        KeepWhatWasRead, // archive mode: the entries before a damaged one stay, loaded and committed
    };

    struct Result {
        ArchiveReport archive; // what reading found; archive.error names the first damaged entry
        QString importError;   // why the tables could not go into the database; empty when they did
        QStringList tables;    // the table entries read whole, by their names in the archive

        bool ok() const { return !archive.failed() && importError.isEmpty(); }
    };

    // stage: the text a progress window shows; done/total: its bar (entries of the archive).
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // Reads `archivePath` into `folder` (the other files) and `db` (the tables; a database nobody
    // uses yet, not in a transaction). `scratch` is a folder of the caller's for the tables of
    // older layouts; it is left empty.
    static Result run(const QString& archivePath, const QString& folder, Database& db, const QString& scratch,
                      OnDamage onDamage, const QString& stage = {}, const Progress& progress = {},
                      DbfExchange::Indexes indexes = DbfExchange::Indexes::Build);

    // Reads the whole archive and writes nothing: every entry must inflate to exactly its size
    // (the report), and every dBase file in it (".dbf") must read as a table to its last record;
    // each that does not is told to `badTable` with the reader's message.
    using BadTable = std::function<void(const QString& name, const QString& problem)>;
    static ArchiveReport check(const QString& archivePath, const BadTable& badTable);

    // The dBase files that become rows of the database: the register tables and the pictures
    // table of the oldest layouts. Names are compared without regard to case.
    static bool isTableFile(const QString& fileName);
};
