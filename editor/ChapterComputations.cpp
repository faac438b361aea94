#include "editor/ChapterComputations.h"

#include "editor/ChapterGridModel.h"
#include "editor/GridCells.h"

#include <algorithm>

namespace {

// Rows are named by their printed code k (grid row k - 1) throughout.

// A value column of a grid: an area pair (ha column, ari column + 1) in square metres, or one
// cell of a single-cell kind in its stored unit.
struct ValueColumn {
    int column;
    bool area;
    CellKind kind = CellKind::Count;

    qint64 read(const ChapterGridModel& g, int code) const {
        return area ? AreaCellsToM2(g, column, code - 1) : GridCells::storedOf(kind, g.cell(code - 1, column));
    }
    void write(ChapterGridModel& g, int code, qint64 v) const {
        if (area)
            SetAreaCells(g, code - 1, v, column);
        else
            g.setCell(code - 1, column, GridCells::textOf(kind, v));
    }
};

ValueColumn areaAt(int column) {
    return {column, true};
}
ValueColumn cellAt(int column, CellKind kind) {
    return {column, false, kind};
}

QList<int> span(int first, int last) {
    QList<int> codes;
    for (int k = first; k <= last; ++k)
        codes << k;
    return codes;
}

// One rule of a chapter's table. Sum: the target row becomes plus - minus whatever it held.
// Raise: the target row takes plus - minus when it holds less.
struct Rule {
    enum Op { Sum, Raise };
    Op op;
    int target;
    QList<int> plus;
    QList<int> minus = {};
};

Rule sum(int target, const QList<int>& plus, const QList<int>& minus = {}) {
    return {Rule::Sum, target, plus, minus};
}
Rule raise(int target, const QList<int>& to) {
    return {Rule::Raise, target, to};
}

qint64 total(const ChapterGridModel& g, const ValueColumn& c, const QList<int>& plus, const QList<int>& minus) {
    qint64 v = 0;
    for (int k : plus)
        v += c.read(g, k);
    for (int k : minus)
        v -= c.read(g, k);
    return v;
}

void applyRules(ChapterGridModel& g, const ValueColumn& c, const QList<Rule>& rules) {
    for (const Rule& r : rules) {
        const qint64 v = total(g, c, r.plus, r.minus);
        if (r.op == Rule::Sum || c.read(g, r.target) < v)
            c.write(g, r.target, v);
    }
}

// ---- chapter 2a ----

constexpr int Tot = 2, Loc = 4, Alte = 6, Intra = 8, Extra = 10;

// Splits the area situated in the locality between intravilan and extravilan, from the column
// the user typed into; INTRA + EXTRA = LOC afterwards and neither is negative.
void splitLocality(ChapterGridModel& g, int code, int column) {
    const qint64 loc = AreaCellsToM2(g, Loc, code - 1);
    qint64 intra = AreaCellsToM2(g, Intra, code - 1);
    qint64 extra = AreaCellsToM2(g, Extra, code - 1);
    const int typed = column - column % 2; // the ha column of the pair
    if (typed == Loc) {
        if (loc <= intra) {
            intra = loc;
            extra = 0;
        } else if (code == 9 || code == 14) {
            // Gardens and buildings lie mostly in the built-up area: the change goes to
            // intravilan, and to extravilan only for what intravilan cannot give up.
            intra = std::max<qint64>(0, loc - extra);
            extra = loc - intra;
        } else {
            extra = loc - intra;
        }
    } else if (typed == Intra) {
        if (intra < loc) {
            extra = loc - intra;
        } else {
            intra = loc;
            extra = 0;
        }
    } else if (typed == Extra) {
        if (extra < loc) {
            intra = loc - extra;
        } else {
            extra = loc;
            intra = 0;
        }
    }
    SetAreaCells(g, code - 1, intra, Intra);
    SetAreaCells(g, code - 1, extra, Extra);
}

// A parent row lower than its sub-rows takes their TOT, LOC, INTRA and EXTRA (ALTE stays).
void raiseParent2a(ChapterGridModel& g, int parent, const QList<int>& subRows) {
    if (SumAreaRows(g, parent - 1, parent - 1, Tot) >= total(g, areaAt(Tot), subRows, {}))
        return;
    for (int c : {Tot, Loc, Intra, Extra})
        SetAreaCells(g, parent - 1, total(g, areaAt(c), subRows, {}), c);
}

QStringList chapter2a(ChapterGridModel& g, int row, int column) {
    const int code = row + 1;
    SetAreaCells(g, row, AreaCellsToM2(g, Loc, row) + AreaCellsToM2(g, Alte, row), Tot);
    splitLocality(g, code, column);
    raiseParent2a(g, 4, {5, 6});
    raiseParent2a(g, 7, {8});
    raiseParent2a(g, 11, {12});
    static const QList<Rule> totals{sum(10, {1, 2, 3, 4, 7, 9}), sum(17, {11, 13, 14, 15, 16}), sum(18, {10, 17})};
    for (int c : {Tot, Loc, Alte, Intra, Extra})
        applyRules(g, areaAt(c), totals);
    return {};
}

// ---- the other chapters ----

QStringList chapter2c(ChapterGridModel& g, int row) {
    const qint64 oldForest = AreaCellsToM2(g, 6, row);
    if (oldForest > AreaCellsToM2(g, 4, row))
        SetAreaCells(g, row, oldForest, 4);
    return {};
}

QStringList chapter3(ChapterGridModel& g) {
    const ValueColumn c = areaAt(2);
    applyRules(g, c, {sum(2, span(3, 8)), sum(9, span(10, 15)), sum(17, {1, 2}, {9})});
    if (c.read(g, 17) < 0)
        return {QStringLiteral("Randul 17 este incorect!!")};
    return {};
}

QStringList chapter4a(ChapterGridModel& g) {
    // Row 56 includes its sub-row 57, so it is raised before the vegetables are totalled; row 45
    // then counts 56 as shown and never falls below its rows.
    static const QList<Rule> rules{
        sum(1, span(2, 17)),
        sum(18, {19, 20, 21}),
        sum(22, span(23, 26)),
        sum(27, {28, 29}),
        sum(30, span(31, 36)),
        sum(37, {38, 39}),
        sum(40, span(41, 44)),
        raise(56, {57}),
        sum(45, span(46, 75), {57}),
        sum(76, span(77, 81)),
        sum(83, span(84, 99)),
        sum(100, {101, 102, 103}),
        sum(104, {105, 106, 107}),
        sum(108, {109, 110}),
        sum(111, span(112, 117)),
        sum(118, {119, 120}),
        sum(121, span(122, 125)),
        sum(126, span(127, 140)),
        sum(141, {142, 143, 144}),
        sum(82, {83, 100, 104, 108, 111, 118, 121, 126, 141}),
        sum(150, QList<int>{1, 18, 22, 27, 30, 37, 40, 45, 76, 82} + span(145, 149)),
        sum(153, {150, 151, 152}),
        sum(155, span(156, 163)),
        sum(164, {165, 166}),
    };
    applyRules(g, areaAt(2), rules);
    return {};
}

QStringList chapter4b(ChapterGridModel& g) {
    applyRules(g, cellAt(2, CellKind::Hundredths), {raise(8, {9}), sum(1, span(2, 13), {9})});
    return {};
}

constexpr qint64 GardenLimit = 150000; // 1500 square metres, in hundredths

QStringList chapter4c(ChapterGridModel& g, int row, qint64 cap2aLoc9) {
    QStringList warnings;
    const ValueColumn c = cellAt(2, CellKind::Hundredths);
    const QList<int> counted = span(2, 17);
    // Cucumbers include the gherkins: raised first, so the total counts them as shown.
    applyRules(g, c, {raise(6, {7})});
    qint64 sumNow = total(g, c, counted, {7});
    if (sumNow > GardenLimit) {
        // The typed value is lowered by the excess. A typed gherkin area went into row 06, so
        // that row gives it back. No cell goes below 0: an excess already stored before this
        // value stays, and row 01 keeps showing the real sum.
        const int edited = row + 1;
        const int lowered = edited == 7 ? 6 : edited;
        if (lowered >= 2 && lowered <= 17) {
            const qint64 cell = c.read(g, lowered);
            c.write(g, lowered, cell - std::min(cell, sumNow - GardenLimit));
            if (lowered == 6 && c.read(g, 7) > c.read(g, 6))
                c.write(g, 7, c.read(g, 6));
        }
        sumNow = total(g, c, counted, {7});
        warnings << QStringLiteral("Totalul gradinii familiale poate fi maxim 1500 mp!");
    }
    if (sumNow != cap2aLoc9 * 100)
        warnings << QStringLiteral("Suprafata totala difera de cea de la Cap.2a), cod 9 = %1 mp!").arg(cap2aLoc9);
    c.write(g, 1, sumNow);
    return warnings;
}

QStringList chapter5a(ChapterGridModel& g) {
    const QList<Rule> rules{sum(2, span(3, 7)), sum(8, span(9, 12)), sum(1, QList<int>{2, 8} + span(13, 22))};
    applyRules(g, cellAt(2, CellKind::Count), rules);
    applyRules(g, cellAt(3, CellKind::Count), rules);
    return {};
}

QStringList chapter5b(ChapterGridModel& g) {
    const QList<Rule> rules{sum(2, span(3, 7)), sum(8, span(9, 12)),
                            sum(1, QList<int>{2, 8} + span(13, 22) + QList<int>{25, 26})};
    applyRules(g, areaAt(2), rules);
    applyRules(g, cellAt(4, CellKind::Count), rules);
    return {};
}

QStringList chapter7(ChapterGridModel& g) {
    static const QList<Rule> rules{
        raise(3, {4}),           raise(5, {6}),         raise(39, {40}),           raise(48, {49}),
        raise(55, {56}),         raise(69, {70}),       raise(50, {51, 52}),       raise(57, {58, 59, 60}),
        raise(62, span(63, 68)), raise(62, {69}),       sum(8, {9, 10}),           sum(12, {13, 15, 16}),
        sum(19, {20, 21}),       sum(17, {18, 19}),     sum(11, {12, 17}),         sum(22, {23, 24, 25}),
        sum(2, {3, 5}),          sum(26, span(27, 31)), sum(1, {2, 8, 11, 22}),    sum(32, span(33, 36)),
        sum(41, {42, 43, 44}),   sum(45, {46, 47, 48}), sum(37, {38, 39, 41, 45}),
    };
    applyRules(g, cellAt(2, CellKind::Count), rules);
    applyRules(g, cellAt(3, CellKind::Count), rules);
    return {};
}

QStringList chapter8(ChapterGridModel& g) {
    // Each stock group: the start row, its entries and its exits, and the end row.
    struct Group {
        int start;
        int lastEntry;
        int lastExit;
    };
    static const QList<Group> groups{{1, 4, 8},    {10, 12, 16}, {18, 21, 25}, {27, 30, 34}, {36, 39, 43},
                                     {45, 48, 52}, {54, 57, 61}, {63, 66, 70}, {72, 75, 78}};
    QStringList warnings;
    for (int column : {2, 3}) {
        const ValueColumn c = cellAt(column, CellKind::Count);
        for (const Group& gr : groups) {
            const int end = gr.lastExit + 1;
            const qint64 v = total(g, c, span(gr.start, gr.lastEntry), span(gr.lastEntry + 1, gr.lastExit));
            c.write(g, end, v);
            if (v < 0)
                warnings << QStringLiteral("Valoare anormala la Randul %1 !!").arg(end);
        }
    }
    return warnings;
}

QStringList chapter10a(ChapterGridModel& g) {
    const ValueColumn area = cellAt(2, CellKind::Hundredths);
    const ValueColumn quantity = cellAt(3, CellKind::Thousandths);
    applyRules(g, area, {raise(6, {7, 8})});
    applyRules(g, quantity, {raise(6, {7, 8})});
    QStringList warnings;
    for (int k = 1; k <= 8; ++k) {
        if ((area.read(g, k) == 0) != (quantity.read(g, k) == 0))
            warnings << QStringLiteral("La linia %1 lipseste Suprafata sau cantitatea!").arg(k);
    }
    return warnings;
}

QStringList chapter10b(ChapterGridModel& g, int row, int column) {
    const auto kindOf = [](int col) { return col % 2 == 0 ? CellKind::Hundredths : CellKind::Thousandths; };
    const int code = row + 1;
    const int totalColumn = column % 2 == 0 ? 2 : 3;
    const ValueColumn t = cellAt(totalColumn, kindOf(totalColumn));
    qint64 v = 0;
    for (int c = totalColumn + 2; c <= 9; c += 2)
        v += cellAt(c, kindOf(c)).read(g, code);
    t.write(g, code, v);
    for (int c = 2; c <= 9; ++c)
        applyRules(g, cellAt(c, kindOf(c)), {sum(2, span(3, 14)), sum(15, span(16, 20)), sum(1, {2, 15})});
    return {};
}

QStringList areaTotals(ChapterGridModel& g, const QList<Rule>& rules) {
    applyRules(g, areaAt(2), rules);
    return {};
}

} // namespace

QStringList ChapterComputations::apply(ChapterGridModel& grid, int editedRow, int editedColumn, qint64 cap2aLoc9) {
    const QString& name = grid.layout().name;
    if (editedRow < 0 || editedRow >= grid.rowCount())
        return {};
    if (name == QLatin1String("2a"))
        return chapter2a(grid, editedRow, editedColumn);
    if (name == QLatin1String("2c"))
        return chapter2c(grid, editedRow);
    if (name == QLatin1String("3"))
        return chapter3(grid);
    if (name == QLatin1String("4a"))
        return chapter4a(grid);
    if (name == QLatin1String("4b"))
        return chapter4b(grid);
    if (name == QLatin1String("4c"))
        return chapter4c(grid, editedRow, cap2aLoc9);
    if (name == QLatin1String("5a"))
        return chapter5a(grid);
    if (name == QLatin1String("5b"))
        return chapter5b(grid);
    if (name == QLatin1String("5c"))
        return areaTotals(grid, {sum(1, {2, 3})});
    if (name == QLatin1String("5d"))
        return areaTotals(grid, {sum(1, span(2, 5))});
    if (name == QLatin1String("6"))
        return areaTotals(grid, {sum(1, span(2, 19)), sum(25, {1, 21, 22, 23, 24})});
    if (name == QLatin1String("7"))
        return chapter7(grid);
    if (name == QLatin1String("8"))
        return chapter8(grid);
    if (name == QLatin1String("10a"))
        return chapter10a(grid);
    if (name == QLatin1String("10b"))
        return chapter10b(grid, editedRow, editedColumn);
    return {}; // chapters 9 and 11 compute nothing
}
