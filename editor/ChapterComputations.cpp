#include "editor/ChapterComputations.h"

#include "editor/ChapterGridModel.h"

QStringList ChapterComputations::apply(ChapterGridModel& grid, int editedRow, int editedColumn, qint64 cap2aLoc9) {
    Q_UNUSED(grid);
    Q_UNUSED(editedRow);
    Q_UNUSED(editedColumn);
    Q_UNUSED(cap2aLoc9);
    return {};
}
