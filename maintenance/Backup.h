#pragma once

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

    // Writes the archive of a data folder to `target` (whole or not at all). The snapshot of the
    // folder's files is taken in a fresh folder under `scratchParent`.
    static bool WriteArchive(Database& db, const QString& dataDir, const QString& target, const QString& scratchParent,
                             QString* error = nullptr, const Progress& progress = {});

    // <folder>/DDMMYYYY_n.vm1 for the smallest n >= 0 not taken yet.
    static QString autoBackupTarget(const QString& folder, const QDate& today);

    // Unpacks an archive and builds its database in the staging folder of `dataDir`, then marks
    // the staging ready. The data folder itself is not touched.
    static bool prepareRestore(const QString& archive, const QString& dataDir, QString* error = nullptr,
                               const Progress& progress = {});
    // Swaps a ready staging into the data folder; the files it replaces go to `bakDir` (emptied
    // first). Does nothing when no staging is ready; an unfinished staging is discarded.
    // Must run while the data folder's database is closed. Safe to run again after a crash.
    static bool applyPendingRestore(const QString& dataDir, const QString& bakDir, QString* error = nullptr);
    static bool restorePending(const QString& dataDir);

    // Archive mode: unpacks an archive into an empty working folder and builds the database
    // there from its tables. What could be unpacked is kept even when the archive is damaged;
    // false (with the error) in that case.
    static bool openArchive(const QString& archive, const QString& dataDir, QString* error = nullptr,
                            const Progress& progress = {});

    static QString stagingDir(const QString& dataDir);
};
