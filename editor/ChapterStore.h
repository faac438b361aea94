#pragma once

#include "editor/ChapterValues.h"

#include "store/Database.h"

#include <functional>
#include <vector>

class WriteBatch;

// Reading and writing one position's chapter for a year as ChapterValues, through the same cell
// to table column mapping the chapter grid loads and saves with (GridCells::storedCells).
class ChapterStore {
public:
    ChapterStore() = delete;

    // The position's chapter for the year; without its row(s) every value is 0 or empty. Chapter
    // tables kept for all years (2c) go by row number, a number outside the form being left out.
    // Loading never writes. Engine errors propagate.
    static ChapterValues load(Database& db, qint64 idid, int year, const ChapterLayout& layout);
    // Takes the write lock of the position's row(s) of the chapter for the year inside the caller's
    // transaction (a write that changes nothing), so what is read of them next stays so until the
    // commit, whichever workstation saves next. Returns the rows locked.
    static int lock(Database& db, qint64 idid, int year, const ChapterLayout& layout);
    // The chapter as stored, its row(s) locked as lock() does: on a server in the one statement that
    // reads them (a round trip less on every save).
    static ChapterValues loadLocked(Database& db, qint64 idid, int year, const ChapterLayout& layout);
    // Chapters read for a save: each as stored, with whether its row(s) are there.
    struct Locked {
        ChapterValues values;
        bool found = false;
    };
    // Several chapters of the position for the year, each locked as loadLocked() does: on a server
    // yearly ones in one statement when all their rows are there (a round trip less for each
    // chapter a save also writes).
    static std::vector<Locked> loadLocked(Database& db, qint64 idid, int year,
                                          const std::vector<const ChapterLayout*>& layouts);
    // Whether the table holds the position's row(s) for the year.
    static bool exists(Database& db, qint64 idid, int year, const ChapterLayout& layout);

    // Writes every kept cell, in one transaction (inside the caller's when there is one), with
    // bound values; a missing row is created with zeros first. A value its column cannot keep
    // stops the save before anything is written (DbError naming the cell). Returns whether a row
    // had to be created.
    static bool save(Database& db, qint64 idid, const ChapterValues& values);
    // The same save of a chapter read by loadLocked() as a write of `batch`, which writes the
    // row found. Returns the write's step, or -1 when the save was made at once (a row to make
    // first, or rows kept for every year): true in `created` when a row was made.
    static int save(WriteBatch& batch, qint64 idid, const ChapterValues& values, bool found, bool& created);

    // The rows of a chapter for the year, each as values with its position, in position order; one
    // query for them all (a chapter kept for all years: every position's rows, by row number).
    static QList<QPair<qint64, ChapterValues>> loadYear(Database& db, int year, const ChapterLayout& layout);
    // The same rows handed one at a time to `take`, which may keep them (moved out) or let them go,
    // for a caller that needs the year's rows of a large register only one after another.
    static void eachOfYear(Database& db, int year, const ChapterLayout& layout,
                           const std::function<void(qint64, ChapterValues&)>& take);
    // Writes the values of many positions of a yearly chapter into their existing rows (a missing
    // row stays missing), through one prepared statement, inside the caller's transaction. A
    // number its column cannot keep stops the save before anything is written (DbError).
    static void updateMany(Database& db, const ChapterLayout& layout, const QList<QPair<qint64, ChapterValues>>& rows);

    // A chapter row of zeros and empty texts with its key (IDID and ANUL or RAND), as the
    // position's creation makes it.
    static void createRow(Database& db, const QString& table, const RowValues& key);
    // An update that must change a row: a missing row is made first. Returns true when it was made.
    static bool updateOrCreate(Database& db, const QString& table, const RowValues& values, const QString& where,
                               const RowValues& key);

private:
    static ChapterValues read(Database& db, qint64 idid, int year, const ChapterLayout& layout,
                              const QString& lockClause, int* rowsRead = nullptr);
};
