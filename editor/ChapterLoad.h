#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class ChapterGridModel;
class Database;

// Reading a position's chapter into its grid. Loading never writes to the database.
class ChapterLoad {
public:
    ChapterLoad() = delete;

    struct Loaded {
        bool found = false; // the table holds the position's row(s) for the year
        QString picture;    // chapter 11: the building's picture file, trimmed
    };

    // Writes every value cell of the grid from the position's chapter row for the year (chapter
    // 2c: its 20 rows, with the year's column of the older forests). Without a row every value
    // cell ends up empty, so nothing of the previous position survives. Engine errors propagate.
    static Loaded LoadChapter(Database& db, ChapterGridModel& grid, qint64 idid, int year);

    // The text of chapter 12 (22) or 13 (23) of a position, as the lines of its box: the pieces
    // of all years' rows joined in row order, cut into lines at the field separator.
    static QStringList LoadNotes(Database& db, int chapter, qint64 idid, QChar separator);
    // The lines of a joined text: each piece before a separator, then the rest when not empty.
    static QStringList SplitNotes(const QString& joined, QChar separator);
};
