#include "editor/ChapterLoad.h"

#include "editor/ChapterGridModel.h"
#include "editor/ChapterLayout.h"
#include "editor/GridCells.h"
#include "store/Database.h"

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// Writes one grid row from the current row of the cursor, through the mapping the save reverses.
void fillRow(ChapterGridModel& grid, const Cursor& c, int row, int year) {
    for (const GridCells::StoredCell& cell : GridCells::storedCells(grid.layout(), row, year)) {
        if (cell.kind == CellKind::Text)
            GridCells::writeStored(grid, row, cell, 0, c.text(cell.field));
        else
            GridCells::writeStored(grid, row, cell, c.integer(cell.field), QString());
    }
}

} // namespace

ChapterLoad::Loaded ChapterLoad::LoadChapter(Database& db, ChapterGridModel& grid, qint64 idid, int year) {
    const ChapterLayout& l = grid.layout();
    Loaded loaded;
    grid.beginLoad();
    struct EndLoad {
        ChapterGridModel& g;
        ~EndLoad() { g.endLoad(); }
    } endLoad{grid};
    grid.clearValues();

    if (!l.yearly) {
        // Chapter 2c: each table row goes to the grid row of its number, the same rows every
        // year; a number outside the form is not shown.
        Cursor c =
            db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? ORDER BY RAND").arg(quoted(l.table)), {idid});
        while (c.next()) {
            const qint64 rand = c.integer(QStringLiteral("RAND"));
            if (rand < 1 || rand > l.rows.size())
                continue;
            fillRow(grid, c, static_cast<int>(rand - 1), year);
            loaded.found = true;
        }
        return loaded;
    }

    Cursor c =
        db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? AND ANUL = ?").arg(quoted(l.table)), {idid, year});
    if (!c.next())
        return loaded;
    loaded.found = true;
    for (int row = 0; row < l.rows.size(); ++row)
        fillRow(grid, c, row, year);
    if (c.hasField(QStringLiteral("FISIER")))
        loaded.picture = c.text(QStringLiteral("FISIER")).trimmed();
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
