#pragma once

#include "app/CommandOutcome.h" // CommandOutcome, and its older name for the windows that use it
#include "register/BusyBar.h"
#include "register/RuleResult.h"
#include "register/VolumeRow.h"
#include "register/VolumeRules.h"

#include <QList>
#include <optional>

class Database;

// A locality with the SIRUTA code of one of its volumes, as the volume dialog lists them.
struct LocalitySiruta {
    QString localit;
    QString siruta;
};

// What the volume dialog starts with, or why it is not shown at all.
struct VolumeDialogSetup {
    RuleResult refusal;
    QList<LocalitySiruta> localities; // item k of both lists comes from the same row
    VolumeInput values;
};

// The volumes of the register: the record window's "&Adauga Volum", "&Modifica Volum" and
// "&Sterge Volum", and the rows the imports write directly. Every command is one transaction.
class Volumes {
public:
    // A new VOLUME row under the next IDVOL (the row's own idvol is ignored); returns that IDVOL.
    static qint64 InsertVolumeRow(Database& db, const VolumeRow& row);
    // The row and the volume's first, empty position numbered POZSTART; returns the row with its IDVOL.
    static VolumeRow CreateVolume(Database& db, VolumeRow row, BusyBar* bar = nullptr);
    // Removes the VOLUME row only (a volume whose last position has gone elsewhere).
    static void DeleteVolumeRow(Database& db, qint64 idvol);

    static std::optional<VolumeRow> load(Database& db, qint64 idvol);
    // Every pair of locality and SIRUTA code, ordered by locality.
    static QList<LocalitySiruta> localities(Database& db);

    static VolumeDialogSetup prepareAdd(Database& db);
    // `idvol` is the volume of the current position, 0 when the list shows no position.
    static VolumeDialogSetup prepareChange(Database& db, qint64 idvol);

    // The commands take the dialog's values once VolumeRules::check has accepted them. The long
    // ones drive the busy bar of the window they run in, when there is one.
    static CommandOutcome addVolume(Database& db, const VolumeInput& input, BusyBar* bar = nullptr);
    static CommandOutcome changeVolume(Database& db, qint64 idvol, const VolumeInput& input, BusyBar* bar = nullptr);
    // Asks twice, then removes the volume and every row of its positions, every year included.
    static CommandOutcome deleteVolume(Database& db, qint64 idvol, const Ask& ask, BusyBar* bar = nullptr);
};
