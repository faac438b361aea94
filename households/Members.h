#pragma once

#include "app/CommandOutcome.h"

#include "households/MemberRow.h"
#include "households/MemberRules.h"

#include "store/Database.h"

#include <QList>

class Database;

// What the member dialog starts with, or why it is not shown.
struct MemberDialogSetup {
    RuleResult refusal;
    MemberInput values;
    MemberDialogState state;
};

// The outcome of a member command: `rand` is the row to select afterwards, `headChanged` whether
// the head changed (the position's name then changed too and the position list must be read again).
using MemberResult = CommandOutcome;

// Chapter 1 of a position and year: the members, and the page's "Adau&ga persoana",
// "Modi&fica persoana" and "St&erge persoana". Every command is one transaction, keeps the rows
// numbered 1..n and refuses in read-only mode.
class Members {
public:
    static QList<MemberRow> rows(Database& db, qint64 idid, int year);

    // `selectedRand` is the row selected in the grid (0: none); its family name is proposed.
    static MemberDialogSetup prepareAdd(Database& db, qint64 idid, int year, int selectedRand);
    static MemberDialogSetup prepareChange(Database& db, qint64 idid, int year, int rand);

    // The commands take what MemberRules::check accepted.
    static MemberResult addMember(Database& db, const MemberDialogState& state, const MemberInput& input);
    static MemberResult changeMember(Database& db, const MemberDialogState& state, const MemberInput& input);
    static MemberResult deleteMember(Database& db, qint64 idid, int year, int rand, const Ask& ask);

    // The head's name and code are the position's own name and code.
    static void UpdateHeadName(Database& db, qint64 idid, const MemberInput& head);

    // The CAP1 row of a member as every writer stores it: the relationship code from its text,
    // the sex code from "M"/"F", no date for an unknown birth date.
    static RowValues rowValues(qint64 idid, int year, int rand, const MemberInput& input);
};
