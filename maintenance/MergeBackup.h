#pragma once

#include "app/CommandOutcome.h"
#include "app/UserMessage.h"

#include <QString>
#include <functional>
#include <memory>

class Database;
class Leftovers;

// Adds the positions of a backup (".vm1") to the register: the backup's volumes and positions
// take identifiers above the current ones, a volume with the same locality, register type and
// number as one of the register is joined to it, and a position present in both (same volume key
// and position number) is kept or replaced, as the user answers. The action log and the
// certificate types are not merged.
//
// The archive is restored into a scratch database first, with the restore's own code (older
// layouts upgraded on the way); the merge then reads it beside the register and writes the
// register in one transaction: a failing statement takes everything back, and its message names
// the table.
class MergeBackup {
public:
    MergeBackup() = delete;

    static const QString Title; // "Adaugare date din salvare"

    // The backup, restored and checked, ready to be merged. The scratch folder goes with it.
    class Source {
    public:
        ~Source();
        Source(const Source&) = delete;
        Source& operator=(const Source&) = delete;
        const QString& database() const { return m_database; }

    private:
        friend class MergeBackup;
        Source() = default;
        QString m_folder;
        QString m_database;
        std::unique_ptr<Leftovers> m_run; // notes the folder, so a killed run's is removed later
    };

    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // Checks the archive's name, unpacks it into a scratch database and checks it holds the
    // register's tables. On a refusal `source` stays empty and the outcome says why.
    static CommandOutcome ChooseBackup(const QString& archive, std::unique_ptr<Source>& source,
                                       const Progress& progress = {});

    // What the merge found and did.
    struct Counts {
        int inBackup = 0; // positions of the backup
        int existing = 0; // of them, present in the register too
        int added = 0;    // new positions
        int replaced = 0; // existing positions taken over from the backup
    };

    // The merge: asks first whether to add the backup's positions, then, when some exist already,
    // whether to replace them ("Nu" keeps them). Done: the message for the main window and
    // `counts` filled in; declined when the first question is answered "Nu".
    static CommandOutcome merge(Database& db, const Source& source, const Ask& ask, Counts* counts = nullptr,
                                const Progress& progress = {});
};
