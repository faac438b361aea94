#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class Database;

// What a finding is about, in the order the counts are shown.
enum class FindingKind {
    Computed,     // a total or derived cell differs from what the chapter's rules make of the row
    Warning,      // a warning the chapter's rules raise on the stored row
    OtherChapter, // a cell copied from another chapter differs from it
    Parcels,      // chapter 2a differs from what its parcels make of it
    Leases,       // chapter 3's lease rows differ from the parcels leased in and out
    Head,         // not exactly one living head of household
    Name,         // the position's name or code is not its head's
    Cnp,          // a personal code that cannot be right
    SharedCnp,    // one personal code on living persons of two positions
};

// One thing the register check found, with the position it belongs to. `row` is a row code of the
// chapter (chapter 1: the member's row number); `column` the table column's name, empty when the
// finding is not about one cell.
struct CheckFinding {
    qint64 idid = 0;
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;
    qint64 poz = 0;
    QString positionName;
    int page = 0;    // the record window's page that shows it
    QString chapter; // "2a", "1"
    QString row;
    QString column;
    FindingKind kind = FindingKind::Computed;
    QString stored;   // as the page shows it
    QString expected; // empty when there is no one right value
    QString message;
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
// stored rows against what the chapter rules compute from them, the chapters against each other and
// against the parcels, and the households' members. Reads each table once for the year.
class RegisterCheck {
public:
    RegisterCheck() = delete;

    // The page of the record window that shows the members.
    static constexpr int MembersPage = 3;

    // Findings sorted by locality, type, volume and position. `step(done, total)` is called as
    // positions are checked. A check of a selection (not of one position) writes its line in the
    // action log; nothing else is written. Engine errors propagate.
    static QList<CheckFinding> run(Database& db, int year, const CheckSelection& selection,
                                   const std::function<void(int, int)>& step = {});

    // "Anul 2011, localitatea X, tipul 1, volumul 2": what a list of findings covers.
    static QString heading(int year, const CheckSelection& selection);
    // The kind's name in the lists and counts.
    static QString kindName(FindingKind kind);
    static QList<FindingKind> kinds();
};
