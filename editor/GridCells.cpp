#include "editor/GridCells.h"

#include "editor/CellNumber.h"
#include "editor/ChapterGridModel.h"

#include <QHash>
#include <QMutex>
#include <QtNumeric>
#include <limits>

namespace {
constexpr qint64 M2PerHa = 10000;
constexpr qint64 M2PerAr = 100;
} // namespace

void SetAreaCells(ChapterGridModel& grid, int row, qint64 m2, int column) {
    const qint64 ha = m2 / M2PerHa;
    grid.setCell(row, column, ha == 0 ? QString() : QString::number(ha));
    // The rest in ares with two decimals: square metres are hundredths of an are.
    grid.setCell(row, column + 1, CellNumber::blankIfZero(m2 % M2PerHa, 2));
}

qint64 AreaCellsToM2(const ChapterGridModel& grid, int column, int row) {
    const qint64 ha4 = CellNumber::value(grid.cell(row, column));
    const qint64 ari4 = CellNumber::value(grid.cell(row, column + 1));
    // A result past 64 bits stays at the largest number, which no column keeps, so the save
    // refuses it instead of storing a wrapped one.
    qint64 ha = 0;
    qint64 ari = 0;
    qint64 sum = 0;
    if (qMulOverflow(ha4, M2PerHa, &ha) || qMulOverflow(ari4, M2PerAr, &ari) || qAddOverflow(ha, ari, &sum))
        return (ha4 < 0 || (ha4 == 0 && ari4 < 0)) ? -std::numeric_limits<qint64>::max()
                                                   : std::numeric_limits<qint64>::max();
    return sum / CellNumber::Scale;
}

qint64 SumAreaRows(const ChapterGridModel& grid, int firstRow, int lastRow, int column) {
    qint64 sum = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        sum += AreaCellsToM2(grid, column, r);
    return sum;
}

qint64 SumCellRows(const ChapterGridModel& grid, int firstRow, int lastRow, int column) {
    qint64 sum = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        sum += CellNumber::value(grid.cell(r, column));
    return sum;
}

QString GridCells::textOf(CellKind kind, qint64 stored) {
    switch (kind) {
    case CellKind::Hundredths:
        return CellNumber::blankIfZero(stored, 2);
    case CellKind::Thousandths:
        return CellNumber::blankIfZero(stored, 3);
    default:
        return stored == 0 ? QString() : QString::number(stored);
    }
}

qint64 GridCells::storedOf(CellKind kind, const QString& text) {
    const qint64 v = CellNumber::value(text);
    switch (kind) {
    case CellKind::Hundredths:
        return CellNumber::cut(v, 2);
    case CellKind::Thousandths:
        return CellNumber::cut(v, 3);
    default:
        return CellNumber::whole(v);
    }
}

namespace {
QList<GridCells::StoredCell> cellsOf(const ChapterLayout& layout, int row, int year) {
    QList<GridCells::StoredCell> cells;
    for (int col = 0; col < layout.columns.size(); ++col) {
        const CellKind kind = layout.kindAt(col, row);
        if (kind == CellKind::AreaAri) // kept with its ha cell
            continue;
        QString field = layout.fieldAt(col, row, year);
        if (!field.isEmpty())
            cells << GridCells::StoredCell{col, kind, std::move(field)};
    }
    return cells;
}
} // namespace

QList<GridCells::StoredCell> GridCells::storedCells(const ChapterLayout& layout, int row, int year) {
    // Every load, save and recalculation walks these cells, so each layout's are worked out once
    // per year (the layouts live as long as the program).
    static QMutex lock;
    static QHash<QPair<const ChapterLayout*, int>, QList<QList<StoredCell>>> known;
    if (row < 0 || row >= layout.rows.size())
        return {};
    const QList<ChapterLayout>& all = ChapterLayout::all();
    if (&layout < &all.front() || &layout > &all.back())
        return cellsOf(layout, row, year);
    QMutexLocker locker(&lock);
    auto it = known.find(qMakePair(&layout, year));
    if (it == known.end()) {
        QList<QList<StoredCell>> rows;
        for (int r = 0; r < layout.rows.size(); ++r)
            rows << cellsOf(layout, r, year);
        it = known.insert(qMakePair(&layout, year), rows);
    }
    return it->at(row);
}

QVariant GridCells::readStored(const ChapterGridModel& grid, int row, const StoredCell& cell) {
    switch (cell.kind) {
    case CellKind::AreaHa:
        return AreaCellsToM2(grid, cell.column, row);
    case CellKind::Text:
        return grid.cell(row, cell.column);
    default:
        return storedOf(cell.kind, grid.cell(row, cell.column));
    }
}

void GridCells::writeStored(ChapterGridModel& grid, int row, const StoredCell& cell, qint64 number,
                            const QString& text) {
    switch (cell.kind) {
    case CellKind::AreaHa:
        SetAreaCells(grid, row, number, cell.column);
        break;
    case CellKind::Text:
        grid.setCell(row, cell.column, text);
        break;
    default:
        grid.setCell(row, cell.column, textOf(cell.kind, number));
        break;
    }
}

ChapterValues GridCells::valuesOf(const ChapterGridModel& grid, int year) {
    const ChapterLayout& l = grid.layout();
    ChapterValues values(l, year);
    for (int r = 0; r < l.rows.size(); ++r) {
        for (const StoredCell& cell : storedCells(l, r, year)) {
            if (cell.kind == CellKind::Text)
                values.setTextAt(r, cell.column, grid.cell(r, cell.column));
            else
                values.setNumberAt(r, cell.column, readStored(grid, r, cell).toLongLong());
        }
    }
    return values;
}

void GridCells::show(ChapterGridModel& grid, const ChapterValues& values, const ChapterValues* unchangedFrom) {
    const ChapterLayout& l = grid.layout();
    for (int r = 0; r < l.rows.size(); ++r) {
        for (const StoredCell& cell : storedCells(l, r, values.year())) {
            const qint64 n = values.numberAt(r, cell.column);
            const QString t = values.textAt(r, cell.column);
            if (unchangedFrom && unchangedFrom->numberAt(r, cell.column) == n &&
                unchangedFrom->textAt(r, cell.column) == t)
                continue;
            writeStored(grid, r, cell, n, t);
        }
    }
}
