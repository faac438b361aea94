#pragma once

#include "app/UserMessage.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class ChapterGridModel;
class Database;
struct ChapterLayout;
struct PositionRow;

// Saving a chapter (`SalvareGrila`): the grid of one position and year is recomputed and written
// whole, with its line in the action log, in one transaction: after a failure the table holds the
// chapter as it was and no log line, after success the new chapter and its log line.
class ChapterSave {
public:
    ChapterSave() = delete;

    // Rows of a chapter 12/13 text.
    static constexpr int NotesRowWidth = 120;

    struct Result {
        bool saved = false;   // false: nothing to save (chapter 2c's code column, read-only mode)
        bool created = false; // the position lacked its chapter row(s) for the year: made first
        bool merged = false;  // another workstation had saved the chapter since the grid was loaded
        QStringList warnings; // from the computations, for the error band; they never stop a save
    };

    // "Modificare la loc.<LOCALIT> TIP <TIPRA> Vol.<VOLUM> Poz.<POZ> : <NUMEAF>".
    static QString logPrefix(const PositionRow& position);
    // What the log line adds for a chapter grid: " CAP.3, randul 3" (the row index from 0).
    static QString logText(const ChapterLayout& layout, int editedRow);

    // Recomputes the grid (ChapterRules, with the cells of other chapters it is checked against) for the
    // cell accepted last and writes the log line, the chapter row (or its rows kept for all years) and
    // the chapters that copy its cells. A missing row is created (zeros) before it is
    // updated. When the row is no longer what the grid loaded (another workstation saved it), the
    // cells typed since the load are put onto the row as it is now and recomputed, and the grid
    // shows the merged row. `step` is called before and after, outside the transaction (the busy
    // bar). Engine errors propagate; the grid then keeps what the computations put into it.
    static Result SalvareGrila(Database& db, ChapterGridModel& grid, qint64 idid, int year, int editedRow,
                               int editedColumn, const QString& logPrefix, const std::function<void()>& step = {});
    // How many steps SalvareGrila reports, for the busy bar's maximum.
    static constexpr int Steps = 2;

    // The text of chapter 12 (page 22) or 13 (page 23): the lines joined with `separator` after
    // each (separators at the end dropped), stored as rows of 120 characters after the old rows
    // are deleted; an empty text leaves no row. Logged " CAP.12." / " CAP.13.".
    static void SaveNotes(Database& db, int chapter, qint64 idid, const QStringList& lines, const QString& logPrefix,
                          QChar separator = QLatin1Char('~'));
    // The rows SaveNotes stores for the lines.
    static QStringList notesRows(const QStringList& lines, QChar separator);

    // What the window shows when a save fails: "Memorare modificari", the program's sentence and,
    // below it, what the shared guard says of the failure.
    static UserMessage failureMessage(const std::exception& error);
};
