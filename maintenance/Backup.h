#pragma once

#include "app/CommandOutcome.h"

#include <QDate>
#include <QString>
#include <functional>

class Database;

// Backups of a data folder as ".vm1" archives, and putting one back.
//
// An archive holds every register table as a dBase file plus the other files of the data
// folder ("Velmora.set", templates ...); the live database file itself never goes in.
// Putting an archive back is done in two phases so that a crash or a kill at any moment leaves
// either the old data or the new data, never a mix: first everything is unpacked and imported
// into a staging folder inside the data folder, and only when that is complete is the staging
// marked ready; then the files are swapped in. A ready staging found at the next start is
// completed before the database is opened.
class Backup {
public:
    // stage: the text a progress window shows; done/total: its bar.
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // Writes the archive of a data folder to `target` (whole or not at all). The tables are
    // exported from one read transaction of `db` straight into the archive, deflated on every
    // processor; the other files of the folder are read as they are packed. Nothing is copied
    // aside: the only file made on the way is the archive itself, under a temporary name beside
    // the target, renamed over it once complete and on disk. `scratchParent` is the program's
    // scratch folder (<WindowsDir>/Temp), where the run notes that file so that, if the process
    // is killed, the next backup, restore or archive opening removes it (Leftovers).
    // A target inside the data folder is refused (the next backup would pack it), and nothing is written.
    // Done: the file written and "Salvare incheiata cu succes !"; failed: titled "Salvare", why.
    static CommandOutcome WriteArchive(Database& db, const QString& dataDir, const QString& target,
                                       const QString& scratchParent, const Progress& progress = {});

    // Why `target` cannot receive a backup of `dataDir`, or empty when it can: a file in the data
    // folder or any folder below it would be packed into the next backup, and a restore would
    // remove it. Links are followed; on Windows names are compared without regard to case.
    static QString targetProblem(const QString& dataDir, const QString& target);

    // <folder>/DDMMYYYY_n.vm1 for the smallest n >= 0 not taken yet.
    static QString autoBackupTarget(const QString& folder, const QDate& today);

    // Unpacks an archive and builds its database in the staging folder of `dataDir`, then marks
    // the staging ready. The data folder itself is not touched. The tables go from the archive
    // straight into the staging database (ArchiveImport); until the staging is marked ready it
    // is noted as unfinished work of this run, so a killed restore's staging is removed by the
    // next backup, restore or archive opening (Leftovers, under <WindowsDir>/Temp), and
    // otherwise by the next start. A ready staging is a finished restore waiting for its swap.
    // Done: "Restaurare incheiata cu succes !..."; failed: "Restaurare esuata!" and why.
    static CommandOutcome prepareRestore(const QString& archive, const QString& dataDir, const Progress& progress = {});
    // Swaps a ready staging into the data folder; the files it replaces go to `bakDir` (emptied
    // first). Does nothing when no staging is ready; an unfinished staging is discarded.
    // Must run while the data folder's database is closed. Safe to run again after a crash.
    // Done has no message.
    static CommandOutcome applyPendingRestore(const QString& dataDir, const QString& bakDir);
    static bool restorePending(const QString& dataDir);

    // Archive mode: unpacks an archive into an empty working folder and builds the database
    // there from its tables. What could be unpacked is kept even when the archive is damaged;
    // failed (with the error) in that case. While it works, a folder that was empty is noted as
    // unfinished work of this run, as for a restore. Done has no message.
    static CommandOutcome openArchive(const QString& archive, const QString& dataDir, const Progress& progress = {});

    static QString stagingDir(const QString& dataDir);
    // Other work that builds a whole new data folder (an import) builds it here, then marks it
    // ready; applyPendingRestore swaps it in as it does a restore. False when it cannot be marked.
    static QString stagingFilesDir(const QString& dataDir);
    static bool markStagingReady(const QString& dataDir);
};
