#pragma once

#include "register/RuleResult.h"

#include <QString>

class Database;

// What the position dialog collects. Locality, type and volume are the texts of its lists.
struct PositionInput {
    QString rol;
    QString localit;
    QString tipra;
    QString volum;
    qint64 poz = 0;
    qint64 pag = 0;
    bool anulat = false; // "Pozitie anulata"

    QString anulatText() const { return anulat ? QStringLiteral("DA") : QStringLiteral("NU"); }
};

// The position dialog's checks and what they decided for the command that follows.
struct PositionCheck {
    RuleResult result;
    PositionInput input;           // as cleaned by the checks (the dialog shows it so)
    qint64 idid = 0;               // the position being changed, 0 when adding
    qint64 targetIdvol = 0;        // the volume the position goes to
    bool insertAtPosition = false; // the number is taken and the user agreed to insert there
};

class PositionRules {
public:
    // The checks of "&Memoreaza", in order. `idid` is the position being changed (0 when
    // adding); `idvol` is the volume a new position goes to (0: the one the lists name).
    static PositionCheck check(Database& db, const PositionInput& input, qint64 idid, qint64 idvol, const Ask& ask);

    // The whole number a list text stands for; 0 when it is not one.
    static qint64 number(const QString& text);
};
