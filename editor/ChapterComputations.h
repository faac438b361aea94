#pragma once

#include <QStringList>

class ChapterGridModel;

// What a chapter's save computes in its grid before the grid is written: total rows, parent rows
// raised to their sub-rows, chapter 2a's split into intravilan and extravilan, limits and checks.
// Works on the cells alone, so the save, the demo register and the tests share it.
class ChapterComputations {
public:
    ChapterComputations() = delete;

    // Recomputes the grid's chapter for the cell accepted last (`editedRow`, `editedColumn`).
    // Chapter 4c compares its total with `cap2aLoc9`, the position's chapter 2a row 09 LOC in
    // square metres. Returns the warnings for the error band in the order they arise; a warning
    // never stops the save.
    static QStringList apply(ChapterGridModel& grid, int editedRow, int editedColumn, qint64 cap2aLoc9 = 0);
};
