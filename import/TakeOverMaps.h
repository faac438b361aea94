#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How the chapters of the previous edition become this edition's, kept as data: which old row
// goes to which new row, whether its value is added or assigned, and the further cells a new row
// also feeds. The chapters' totals are never restated here: the chapter rules work them out once
// a household's rows are in.
namespace TakeOverMaps {

// An old row number as the old tables write it: "14", or "14.1" for the few rows of the animals
// chapter that carry one decimal.
QString rowKey(double oldRow);

// A cell of a new chapter: its value column ("S", "SEMI", "T") and row number; the chapter's
// layout names its field.
struct Cell {
    QString column;
    int row = 0;
};

// Where an old total with a single listed part goes: `cell` takes what the old total left in
// `whole` holds beyond `parts` (never below 0), so the new chapter's own sum gives the old total back.
struct Remainder {
    Cell cell;
    Cell whole;
    QList<Cell> parts;
};

// One chapter with one value per old row (a number of pieces, or an area in hectares and ares).
struct ChapterMap {
    QString oldTable;          // "Cap3"
    QString chapter;           // the new chapter's name, "3"
    QString prefix;            // "S": the new row n is the column prefix + n
    bool area = false;         // the old value is HA and ARI (square metres = ha × 10000 + ares × 100); else NR
    bool add = false;          // added to the cell; otherwise assigned
    QHash<QString, int> moves; // old row -> new row; a whole row not listed keeps its number
    QStringList dropped;       // old rows that go nowhere
    // A new row written to other cells than prefix + n: instead of it ...
    QHash<int, QList<Cell>> instead;
    // ... or besides it.
    QHash<int, QList<Cell>> also;
    QList<Remainder> remainders; // worked out once every old row is in, in order

    // The new cells an old row feeds; empty when it is dropped. Rows beyond `lastRow` (the new
    // chapter's last) are dropped.
    QList<Cell> cellsOf(const QString& oldRowKey, int lastRow) const;
};

// Land use, arable crops, fruit trees, animals (first semester) and machines, in the order the
// conversion writes them.
const QList<ChapterMap>& countChapters();

// Land (old Cap2 -> chapter 2a): old row -> new row; row 11 is also written to row 12.
int landRow(int oldRow, int lastRow); // 0 when dropped
const QList<int>& landAlsoTo(int newRow);

// Buildings (old Cap10 -> CAP11): the rows whose DETALII are ares, written as square metres.
bool buildingRowInAres(int row);
inline constexpr int BuildingLastRow = 19;

// The land category of an old parcel's category text (upper case); 1 for any other text.
int parcelCategory(const QString& oldText);

} // namespace TakeOverMaps
