#pragma once

#include <QString>
#include <QStringList>

class Database;
class PreviousEdition;
struct OldHousehold;

// A name of the previous edition split the way this edition keeps it.
struct OldName {
    QString surname;      // upper case
    QString initial;      // one upper-case letter, or empty
    QString given;        // words capitalised
    QString full() const; // surname + " " + initial + ". " + given names
};

// The conversion of one household of the previous edition into a position already created for
// it: identification, members, land, parcels and their holders, land use, crops, fruit trees,
// animals, machines, buildings and remarks. It writes only through bound values and runs inside
// the caller's transaction.
class ConvertHousehold {
public:
    // `memberYear` is the working year whose members' chapter receives the members; the form
    // chapters are written for 2010, the parcels for every year of the period.
    static void run(Database& db, const PreviousEdition& old, const OldHousehold& household, qint64 id, int memberYear);

    static OldName SplitOldName(const QString& text);
    // A remark cut into rows of at most 120 characters, each ending at a blank or punctuation
    // mark where one falls within the first 120.
    static QStringList RemarkRows(const QString& text);
    static constexpr int RemarkWidth = 120;
};
