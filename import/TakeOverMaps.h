#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How the chapters of the previous edition become this edition's, kept as data: which old row
// goes to which new row, whether its value is added or assigned, the further cells a new row
// also feeds, and the totals worked out once a household's rows are in.
namespace TakeOverMaps {

// An old row number as the old tables write it: "14", or "14.1" for the few rows of the animals
// chapter that carry one decimal.
QString rowKey(double oldRow);

// A sum written to a cell once the chapter is filled: target = plus... − minus..., in order.
struct Total {
    QString target;
    QStringList plus;
    QStringList minus;
};

// One chapter with one value per old row (a number of pieces, or an area in hectares and ares).
struct ChapterMap {
    QString oldTable;          // "Cap3"
    QString newTable;          // "CAP3"
    QString prefix;            // "S": the new row n is the column prefix + n
    int lastRow = 0;           // the new table's last numbered column; rows beyond it are dropped
    bool area = false;         // the old value is HA and ARI (square metres = ha × 10000 + ares × 100); else NR
    bool add = false;          // added to the cell; otherwise assigned
    QHash<QString, int> moves; // old row -> new row; a whole row not listed keeps its number
    QStringList dropped;       // old rows that go nowhere
    // A new row written to other cells than prefix + n: instead of it ...
    QHash<int, QStringList> instead;
    // ... or besides it.
    QHash<int, QStringList> also;
    QList<Total> totals; // when the old chapter had rows for the household

    // The new cells an old row feeds; empty when it is dropped.
    QStringList cellsOf(const QString& oldRowKey) const;
};

// Land use, arable crops, fruit trees, animals (first semester) and machines, in the order the
// conversion writes them.
const QList<ChapterMap>& countChapters();

// Land (old Cap2 -> CAP2A): old row -> new row; row 11 also to 12; rows 11..16 summed into 17.
int landRow(int oldRow); // 0 when dropped
const QList<int>& landAlsoTo(int newRow);
inline constexpr int LandLastRow = 18;
inline constexpr int LandSumRow = 17;
inline constexpr int LandSumFrom = 11;
inline constexpr int LandSumTo = 16;

// Buildings (old Cap10 -> CAP11): the rows whose DETALII are ares, written as square metres.
bool buildingRowInAres(int row);
inline constexpr int BuildingLastRow = 19;

// The land category of an old parcel's category text (upper case); 1 for any other text.
int parcelCategory(const QString& oldText);

} // namespace TakeOverMaps
