#include "editor/ChapterLoad.h"

#include "editor/ChapterGridModel.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterValues.h"
#include "editor/GridCells.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {

// Writes one grid row from the current row of the cursor, through the mapping the save reverses,
// and keeps the values read in `stored`.
void fillRow(ChapterGridModel& grid, ChapterValues& stored, const Cursor& c, int row) {
    for (const GridCells::StoredCell& cell : GridCells::storedCells(grid.layout(), row, stored.year())) {
        if (cell.kind == CellKind::Text) {
            const QString text = c.text(cell.field);
            GridCells::writeStored(grid, row, cell, 0, text);
            stored.setTextAt(row, cell.column, text);
        } else {
            const qint64 number = c.integer(cell.field);
            GridCells::writeStored(grid, row, cell, number, QString());
            stored.setNumberAt(row, cell.column, number);
        }
    }
}

ChapterLoad::Loaded fill(Database& db, ChapterGridModel& grid, ChapterValues& stored, qint64 idid) {
    const ChapterLayout& l = grid.layout();
    ChapterLoad::Loaded loaded;
    if (!l.yearly) {
        // Chapter 2c: each table row goes to the grid row of its number, the same rows every
        // year; a number outside the form is not shown.
        Cursor c =
            db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? ORDER BY RAND").arg(quoted(l.table)), {idid});
        while (c.next()) {
            const qint64 rand = c.integer(QStringLiteral("RAND"));
            if (rand < 1 || rand > l.rows.size())
                continue;
            fillRow(grid, stored, c, static_cast<int>(rand - 1));
            loaded.found = true;
        }
        return loaded;
    }

    Cursor c = db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? AND ANUL = ?").arg(quoted(l.table)),
                        {idid, stored.year()});
    if (!c.next())
        return loaded;
    loaded.found = true;
    for (int row = 0; row < l.rows.size(); ++row)
        fillRow(grid, stored, c, row);
    if (c.hasField(QStringLiteral("FISIER")))
        loaded.picture = c.text(QStringLiteral("FISIER")).trimmed();
    return loaded;
}

} // namespace

ChapterLoad::Loaded ChapterLoad::LoadChapter(Database& db, ChapterGridModel& grid, qint64 idid, int year) {
    grid.beginLoad();
    struct EndLoad {
        ChapterGridModel& g;
        ~EndLoad() { g.endLoad(); }
    } endLoad{grid};
    grid.clearValues();
    // The values read stay with the grid, so its save can tell whether another workstation has
    // changed the row since; a failed read leaves none.
    ChapterValues stored(grid.layout(), year);
    const Loaded loaded = fill(db, grid, stored, idid);
    grid.setStored(idid, stored);
    return loaded;
}

QStringList ChapterLoad::LoadNotes(Database& db, int chapter, qint64 idid, QChar separator) {
    const QString& table = NotesLayout::forChapter(chapter).table;
    Cursor c =
        db.query(QStringLiteral("SELECT RAND, OBS FROM %1 WHERE IDID = ? ORDER BY RAND").arg(quoted(table)), {idid});
    QString joined;
    while (c.next())
        joined += c.text(QStringLiteral("OBS"));
    return SplitNotes(joined, separator);
}

QStringList ChapterLoad::SplitNotes(const QString& joined, QChar separator) {
    QStringList lines = joined.split(separator);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
