#pragma once

#include "editor/ChapterRules.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Database;

// What a finding is about, in the order the counts are shown.
enum class FindingKind {
    Computed,     // a total or derived cell differs from what the chapter's rules make of the row
    Warning,      // a warning the chapter's rules raise on the stored row
    Limit,        // a stored value the cell would not take when typed (too large, negative, out of range)
    OtherChapter, // a cell copied from another chapter differs from it
    Parcels,      // chapter 2a differs from what its parcels make of it
    Leases,       // chapter 3's lease rows differ from the parcels leased in and out
    Head,         // not exactly one living head of household
    Name,         // the position's name or code is not its head's
    Cnp,          // a personal code that cannot be right
    SharedCnp,    // one personal code on living persons of two positions
};

// The position findings belong to, kept once for all of them.
struct CheckPosition {
    qint64 idid = 0;
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;
    qint64 poz = 0;
    QString name;
    QString code; // personal or fiscal code
};

// One thing the register check found. A check of a large register may find a great many, so a
// finding keeps what was found (numbers, the chapter's cell, the rule) and makes its texts only when
// they are shown or written.
class CheckFinding {
public:
    std::shared_ptr<const CheckPosition> position;
    FindingKind kind = FindingKind::Computed;
    int page = 0; // the record window's page that shows it

    // A chapter cell's finding: its grid row and value column, the stored number and, with
    // `hasExpected`, the one the rules, the other chapter, the parcels or the cell's limit give.
    const ChapterLayout* layout = nullptr;
    int gridRow = -1;
    int gridColumn = -1;
    qint64 storedValue = 0;
    qint64 expectedValue = 0;
    bool hasExpected = false;
    ChapterWarning warning;              // Warning: the rule that warned
    const ChapterCell* copied = nullptr; // OtherChapter: the cell the row copies
    // A finding about the members (few): its texts as found.
    struct Texts {
        QString row, column, stored, expected, message;
    };
    std::shared_ptr<const Texts> texts;

    qint64 idid() const { return position ? position->idid : 0; }
    // "2a", "1".
    QString chapter() const;
    // A row code of the chapter (chapter 1: the member's row number); empty when not about a row.
    QString row() const;
    // The table column's name; empty when the finding is not about one cell.
    QString column() const;
    // As the page shows it; `expected` empty when there is no one right value.
    QString stored() const;
    QString expected() const;
    // What is wrong and what to do, in Romanian.
    QString message() const;
};

// Which positions a check covers: every position, or those of a locality, a type, a volume, or a
// single position (idid).
struct CheckSelection {
    QString localit;
    qint64 tipra = 0; // 0: every type
    qint64 volum = 0; // 0: every volume
    qint64 idid = 0;  // 0: every position of the above
};

// The register of a year checked against its own rules without changing anything: every chapter's
// stored rows against what the chapter rules compute from them and the limits of their cells, the
// chapters against each other and against the parcels, and the households' members. Reads each
// table once for the year.
class RegisterCheck {
public:
    RegisterCheck() = delete;

    // The page of the record window that shows the members.
    static constexpr int MembersPage = 3;

    // Findings sorted by locality, type, volume and position. `step(done, total)` is called as
    // the work advances. A check of a selection (not of one position) writes its line in the
    // action log; nothing else is written. Engine errors propagate.
    static QList<CheckFinding> run(Database& db, int year, const CheckSelection& selection,
                                   const std::function<void(int, int)>& step = {});

    // "Anul 2011, localitatea X, tipul 1, volumul 2": what a list of findings covers.
    static QString heading(int year, const CheckSelection& selection);
    // The kind's name in the lists and counts.
    static QString kindName(FindingKind kind);
    static QList<FindingKind> kinds();
};
