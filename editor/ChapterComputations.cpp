#include "editor/ChapterComputations.h"

#include "editor/ChapterGridModel.h"
#include "editor/ChapterRules.h"
#include "editor/GridCells.h"
#include "register/RegisterPeriod.h"

QStringList ChapterComputations::apply(ChapterGridModel& grid, int editedRow, int editedColumn, qint64 cap2aLoc9) {
    if (editedRow < 0 || editedRow >= grid.rowCount())
        return {};
    const ChapterLayout& l = grid.layout();
    ChapterValues values = GridCells::valuesOf(grid, RegisterPeriod::FirstYear);
    const ChapterValues before = values;
    ChapterContext context;
    for (const ChapterCell& cell : l.comparedCells())
        context.insert(cell.key(), cap2aLoc9);
    const QStringList warnings = ChapterRules::apply(values, {editedRow, editedColumn}, context);
    GridCells::show(grid, values, &before);
    return warnings;
}
