#pragma once

#include "editor/ChapterLayout.h"
#include "editor/ChapterValues.h"

#include <QList>
#include <QString>
#include <QVariant>

class ChapterGridModel;

// Reading and writing the cells of a chapter grid by value kind: areas as ha/ari pairs of whole
// square metres, hundredths, thousandths and counts. The load, the save and the recalculation
// all go through these, so a value is shown and read back the same way everywhere.

// Writes `m2` into the ha cell `column` and the ari cell `column` + 1, each empty when 0.
void SetAreaCells(ChapterGridModel& grid, int row, qint64 m2, int column);
// The ha cell `column` and the ari cell `column` + 1 as whole square metres (an empty or
// unreadable cell counts 0): the integer part of ha x 10000 + ari x 100.
qint64 AreaCellsToM2(const ChapterGridModel& grid, int column, int row);
// AreaCellsToM2 summed over rows first .. last; 0 when last < first.
qint64 SumAreaRows(const ChapterGridModel& grid, int firstRow, int lastRow, int column);
// The numbers of one column summed over rows first .. last, in ten-thousandths (CellNumber);
// an empty or unreadable cell counts 0.
qint64 SumCellRows(const ChapterGridModel& grid, int firstRow, int lastRow, int column);

namespace GridCells {
// The text of a single-cell kind for a stored number (hundredths "0.00", thousandths "0.000",
// counts, codes and years as whole numbers), empty when 0.
QString textOf(CellKind kind, qint64 stored);
// The stored number of a single-cell kind for a cell's text: hundredths and thousandths cut to
// their unit, counts, codes and years whole.
qint64 storedOf(CellKind kind, const QString& text);

// One table column of a grid row and the cell that shows it: an area's ha cell stands for its
// ha/ari pair. The load writes these cells from the table and the save writes the table from
// them, so the two directions share this one mapping.
struct StoredCell {
    int column = 0;
    CellKind kind = CellKind::Label;
    QString field;
};
// The cells of a grid row that the chapter table keeps for a year, in column order.
QList<StoredCell> storedCells(const ChapterLayout& layout, int row, int year);
// What the table keeps for a cell: whole square metres for an area, the text for a text, else
// the stored number of storedOf (an empty or unreadable cell gives 0).
QVariant readStored(const ChapterGridModel& grid, int row, const StoredCell& cell);
// Shows a stored value in its cell(s): `number` for the numeric kinds, `text` for a text.
void writeStored(ChapterGridModel& grid, int row, const StoredCell& cell, qint64 number, const QString& text);
// The grid's kept cells for the year as values, and the values shown in the grid: every kept cell,
// or with `unchangedFrom` only those whose value differs from it (a typed text stays as typed).
ChapterValues valuesOf(const ChapterGridModel& grid, int year);
void show(ChapterGridModel& grid, const ChapterValues& values, const ChapterValues* unchangedFrom = nullptr);
} // namespace GridCells
