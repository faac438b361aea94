#pragma once

#include "maintenance/ArchiveFilter.h"

#include <QString>
#include <QStringList>

// The file work around a backup: which files of a data folder go into it, the snapshot copy
// that is packed instead of the live folder, and emptying or removing scratch folders.
class BackupFolder {
public:
    // The files directly in the folder that a backup takes, as full paths sorted by name: not
    // folders, not empty, not excluded. Throws CommandFailure, naming the file, when any file of
    // the folder cannot be opened (a table held by another program would otherwise be left out
    // of the backup unnoticed) or when no file qualifies.
    static QStringList IncarcaFisiere(const QString& folder, const ArchiveFilter& filter = ArchiveFilter::defaults());

    // The same list for a backup that adds the register's tables itself: empty is no fault.
    static QStringList DataFiles(const QString& folder, const ArchiveFilter& filter = ArchiveFilter::defaults());

    // Deletes every file directly in the folder and leaves its sub-folders; false when a file stays.
    static bool GolesteDir(const QString& folder);

    // Deletes the folder with everything in it; true when it is gone (or never was there).
    // Links inside are removed, not followed; a path that is a plain file is left alone (false).
    static bool DelDir(const QString& folder);

    // Copies the files IncarcaFisiere lists into a fresh folder <parentDir>/HLX<n>, taking the
    // first n from 0 to 100 whose folder is missing or can be deleted whole, and returns that
    // folder. Throws CommandFailure, leaving no folder behind, when the data folder cannot be
    // listed or a copy fails.
    static QString Snapshot(const QString& dataDir, const QString& parentDir,
                            const ArchiveFilter& filter = ArchiveFilter::defaults());

    static constexpr int MaxSnapshotSlot = 100;
};
