#pragma once

#include "app/CommandOutcome.h" // CommandOutcome, and its older name for the windows that use it
#include "register/BusyBar.h"
#include "register/PositionRules.h"

#include <QStringList>
#include <QVariantList>

class Database;

// What the position dialog starts with, or why it is not shown at all.
struct PositionDialogSetup {
    RuleResult refusal;
    PositionInput values;
    QString name;        // the household's name shown above the fields
    QStringList volumes; // the volume list: every volume number of the register
};

// The positions of the register: creation with every empty chapter row, and the record window's
// "A&dauga pozitie", "Modifica &pozitie", "Sterge po&zitie" and "Renumeroteaza". Every command
// is one transaction.
class Positions {
public:
    // The IDENTIFICARE row under the next IDID and every empty chapter row of every year; returns
    // the IDID. `anulat` is "NU" or "DA".
    static qint64 CreatePosition(Database& db, qint64 idvol, qint64 poz, qint64 pag, const QString& rol,
                                 const QString& anulat);

    // The record window's selectors name the volume a new position goes to; the number proposed
    // is the one after the last position added on this machine.
    static PositionDialogSetup prepareAdd(Database& db, const QString& localit, const QString& tipra,
                                          const QString& volum);
    // `idid` is the current position, 0 when the list shows none.
    static PositionDialogSetup prepareChange(Database& db, qint64 idid);

    // The commands take what PositionRules::check accepted. They drive the busy bar of the
    // window they run in, when there is one.
    static CommandOutcome addPosition(Database& db, const PositionCheck& checked, BusyBar* bar = nullptr);
    static CommandOutcome changePosition(Database& db, const PositionCheck& checked, BusyBar* bar = nullptr);
    // Deleting the only position of a volume deletes the volume (with the volume's questions).
    static CommandOutcome deletePosition(Database& db, qint64 idid, const Ask& ask, BusyBar* bar = nullptr);
    // Hands the numbers of the volumes from the selected one on out again, in volume and position
    // order, filling each volume to its capacity; volumes left empty at the end are deleted.
    static CommandOutcome renumberVolumes(Database& db, const QString& localit, const QString& tipra,
                                          const QString& volum, const Ask& ask, BusyBar* bar = nullptr);

    // Removes the positions a query selects (one IDID column) from IDENTIFICARE and from every
    // chapter table, every year included; one step of the spell after each table.
    static void deletePositionRows(Database& db, const QString& positions, const QVariantList& params,
                                   const BusySpell* spell = nullptr);
};
