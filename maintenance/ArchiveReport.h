#pragma once

#include <QList>
#include <QString>

// One entry of an archive as read: what its header says and whether its content was sound.
struct ArchiveEntry {
    int number = 0; // from 1, in archive order, as messages name it
    QString name;   // empty when the name itself could not be read
    qint64 size = 0;
    bool excluded = false; // verified but not unpacked: a name the program never takes from an archive
    QString error;         // why the entry is unusable; empty when it inflated to exactly its size

    bool ok() const { return error.isEmpty(); }
};

// What reading an archive found. Reading stops at the first fault (after a damaged stream the
// start of the next entry is unknown), so only the last entry can have an error; the entries
// before it are whole, and when unpacking they are already on disk.
struct ArchiveReport {
    int count = 0; // as the archive declares it
    QList<ArchiveEntry> entries;
    QString error; // the first fault, naming its entry; empty when the whole archive is sound

    bool failed() const { return !error.isEmpty(); }
};
