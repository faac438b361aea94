#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

// What a long operation puts on disk before its result is complete (a backup's partial archive,
// a restore's staging folder, an archive's working copy being built), kept track of so that a run
// that is killed leaves nothing behind for good: the next backup, restore or archive opening,
// from the window or the command line, removes it.
//
// A run takes a record in one folder every run looks at: a lock file it holds while it works and
// the list of the paths it may leave. Each path is listed before it is created, and taken off
// once it is finished or removed. When the run ends the record goes. A record whose lock no
// living process holds belongs to a run that was killed; sweep() removes what it lists.
class Leftovers {
public:
    // The record folder under the program's scratch folder (<WindowsDir>/Temp).
    static QString registryIn(const QString& scratchParent);
    // The program's own: under AppState's WindowsDir, or the system's temporary folder when that
    // is not set.
    static QString defaultRegistry();

    // Takes a record in `registry`. Works without one when the folder cannot be written (the
    // operation itself matters more than its scratch); tracked() tells.
    explicit Leftovers(const QString& registry);
    ~Leftovers(); // the record goes; what it still lists is the owner's to remove first
    Leftovers(const Leftovers&) = delete;
    Leftovers& operator=(const Leftovers&) = delete;

    bool tracked() const { return m_lock != nullptr; }
    // Lists a file or folder before it is created.
    void add(const QString& path);
    // Takes it off the list: it was removed, or it is now a finished result.
    void release(const QString& path);

    // Removes what killed runs left in this registry's records, and the records.
    static void sweep(const QString& registry);

private:
    void save();

    QString m_registry;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_paths;
};
