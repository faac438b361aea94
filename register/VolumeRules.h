#pragma once

#include "register/RuleResult.h"

#include <QString>

class Database;

// What the volume dialog collects.
struct VolumeInput {
    QString localit;
    qint64 tipra = 1;
    QString siruta;
    qint64 volum = 0;
    qint64 nrfile = 0;
    qint64 pozstart = 0;
    bool renumber = false; // "Renumeroteaza Volumul", offered only when a volume is changed
};

// The checks of the volume dialog's "&Memoreaza", in the order the user meets them.
class VolumeRules {
public:
    // Cleans the locality and SIRUTA texts (the dialog shows them cleaned), then checks the
    // numbers, asks about a first position above 1 and refuses a volume number the locality
    // already has for that type. `idvol` is the volume being changed (0 when adding): it does
    // not count as a duplicate of itself.
    static RuleResult check(Database& db, VolumeInput& input, qint64 idvol, const Ask& ask);

    static QString cleanLocality(const QString& text);
};
