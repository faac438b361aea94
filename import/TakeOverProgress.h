#pragma once

#include <QString>

class Database;

// How far a take-over from the previous edition got, kept in section IMPORT of the database
// settings. It is written after each household's transaction; the position being converted is
// noted before that transaction ends, so a stop between the two is recognised when the
// take-over resumes and the household that got in is not taken twice.
struct TakeOverProgress {
    int criteriu = 0;
    QString localit;
    qint64 tipra = 0;
    qint64 vol = 0; // the last volume made for that locality and type
    qint64 pozPreluate = 0;

    // The stored progress, put right from the register when the last household got in but its
    // counters were not written after it (and written back so).
    static TakeOverProgress load(Database& db);
    // Writes the values that differ from `stored` (all of them without it).
    void save(const TakeOverProgress* stored = nullptr) const;
    static void erase();

    // Noted before a household's transaction ends: the position it creates and the number of
    // households taken once it is in.
    static void noteConverting(qint64 idid, qint64 takenWithIt);
};
