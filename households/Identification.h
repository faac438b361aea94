#pragma once

#include "app/CommandOutcome.h"
#include "households/IdentificationInput.h"
#include "register/RuleResult.h"

#include <QList>

class Database;

// A locality with the SIRUTA code stored beside it.
struct LocalityCode {
    QString locality;
    QString siruta;
};

// What an identification dialog starts with.
struct IdentificationSetup {
    bool found = false;
    IdentificationInput values;
    QString county;       // the town hall's county
    QStringList counties; // the county list
    // Drop-down lists by control name ("Strada1", "Loc3", ...): distinct stored values, ascending.
    QHash<QString, QStringList> lists;
    // Locality-to-code lists by locality control ("Loc2", "Loc3", "LocR").
    QHash<QString, QList<LocalityCode>> codes;
};

// The identification data of a position: reading them for the dialogs, the locality-to-SIRUTA
// lookup, and the save of both dialogs (IDENTIFICARE and the head's chapter-1 row in one transaction).
class Identification {
public:
    // Types 1-2 fill block 1 and 2, types 3-4 blocks 3, R and 4; the person comes from the
    // year's chapter-1 row of personRow. A legal entity without a seat is given the volume's locality (and, in the
    // locality, its SIRUTA code); the county is always the town hall's.
    static IdentificationSetup load(Database& db, qint64 idid, int year);

    // The chapter-1 row of the person the position is named after, which the dialogs show and save:
    // the living head (relationship code 1) wherever it stands, else a deceased head, else row 1.
    static int personRow(Database& db, qint64 idid, int year);

    // The code stored beside a locality typed exactly so; empty for a locality not stored before.
    static QString sirutaFor(const QList<LocalityCode>& codes, const QString& locality);

    // Writes what IdentificationRules::check accepted; refuses in read-only mode.
    static CommandOutcome save(Database& db, qint64 idid, int year, const IdentificationInput& input);
};

// The checks of the identification dialogs' "&Memoreaza", in the order the user meets them.
class IdentificationRules {
public:
    // Types 1 and 2: codes, the duplicate-code question, names, the domicile of type 2.
    // Types 3 and 4: the representative's code, the unit's name; a subunit without a name takes
    // the unit's name, county and locality and the dialog stays open to show them (declined).
    static RuleResult check(Database& db, IdentificationInput& input, qint64 idid, int year, const Ask& ask);
    // An empty code, a personal numeric code or a fiscal code.
    static bool isIdentificationCode(const QString& code);
};
