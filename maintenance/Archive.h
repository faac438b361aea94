#pragma once

#include "maintenance/ArchiveFilter.h"
#include "maintenance/ArchiveProgress.h"
#include "maintenance/ArchiveReport.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The ".vm1" backup archive of a data folder: packing a folder, unpacking into a folder, and
// checking an archive without writing anything.
class Archive {
public:
    // Packs the files BackupFolder::IncarcaFisiere lists in the folder. The archive appears
    // whole or not at all: an existing file of that name is replaced only when packing succeeded.
    // Throws CommandFailure with the reason.
    static void CompressFiles(const QString& archivePath, const QString& folder, const ArchiveProgress& progress = {},
                              const ArchiveFilter& filter = ArchiveFilter::defaults());

    // Unpacks every entry into <folder>/<name>, replacing files of the same name. Each entry is
    // written in full or not at all; excluded names are verified but not written. Unpacking
    // stops at the first fault; the entries before it stay unpacked.
    static ArchiveReport DecompressFiles(const QString& archivePath, const QString& folder,
                                         const ArchiveProgress& progress = {},
                                         const ArchiveFilter& filter = ArchiveFilter::defaults());

    // Reads the whole archive and reports its entries (name, size, sound or why not); writes nothing.
    static ArchiveReport check(const QString& archivePath);
    static ArchiveReport check(const QByteArray& archive);
    static ArchiveReport check(QIODevice& archive);
};
