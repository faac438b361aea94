#include "import/TakeOverMaps.h"

#include <cmath>

namespace TakeOverMaps {

namespace {

// old rows first..last -> new rows to.., one by one
void range(QHash<QString, int>& moves, int first, int last, int to) {
    for (int n = first; n <= last; ++n)
        moves.insert(QString::number(n), to + (n - first));
}

ChapterMap landUse() {
    ChapterMap m{"Cap3", "3", "S", true, true, {}, {}, {}, {}, {}};
    range(m.moves, 1, 4, 1);
    m.moves["5"] = 7;
    m.moves["6"] = 7;
    range(m.moves, 7, 10, 8);
    m.moves["11"] = 14;
    m.moves["12"] = 14;
    m.moves["13"] = 15;
    m.moves["14"] = 16;
    m.moves["15"] = 17;
    return m;
}

ChapterMap arableCrops() {
    ChapterMap m{"Cap4", "4a", "S", true, false, {}, {}, {}, {}, {}};
    const QList<QPair<int, int>> pairs = {{1, 2},   {2, 6},    {3, 8},    {4, 9},    {5, 11},  {6, 12},  {7, 17},
                                          {8, 19},  {9, 20},   {10, 21},  {11, 27},  {12, 31}, {13, 32}, {14, 33},
                                          {15, 36}, {16, 23},  {17, 38},  {18, 37},  {19, 40}, {20, 26}, {21, 45},
                                          {22, 55}, {23, 47},  {24, 58},  {25, 68},  {26, 74}, {27, 76}, {28, 80},
                                          {29, 82}, {30, 145}, {31, 146}, {32, 152}, {34, 151}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::number(from), to);
    m.dropped = {"33", "35"};
    // An old group total goes into the group's first row, or, with one part of it known, what is
    // left of it into the group's last row.
    m.also = {{27, {{"S", 28}}}, {40, {{"S", 41}}}, {82, {{"S", 84}}}};
    m.remainders = {{{"S", 81}, {"S", 76}, {{"S", 80}}}, {{"S", 39}, {"S", 37}, {{"S", 38}}}};
    return m;
}

ChapterMap fruitTrees() {
    ChapterMap m{"Cap5", "5a", "R", false, true, {}, {}, {}, {}, {}};
    const QList<QPair<int, int>> pairs = {{3, 8},  {4, 22}, {11, 22}, {5, 17},  {6, 14}, {7, 13},
                                          {8, 15}, {9, 16}, {10, 19}, {12, 12}, {13, 23}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::number(from), to);
    m.instead = {{2, {{"R", 2}, {"R", 7}}}, {8, {{"R", 8}, {"R", 12}}}, {12, {{"T", 22}}}};
    return m;
}

ChapterMap animals() {
    ChapterMap m{"Cap7", "7", "SEMI", false, true, {}, {}, {}, {}, {}};
    const QList<QPair<const char*, int>> pairs = {
        {"3", 18},  {"4", 13},  {"5", 16},  {"6", 3},     {"7", 4},     {"8", 5},   {"9", 6},     {"10", 15},
        {"11", 26}, {"12", 27}, {"13", 28}, {"14", 29},   {"14.1", 31}, {"15", 32}, {"16", 33},   {"17", 37},
        {"18", 47}, {"19", 48}, {"20", 40}, {"20.1", 46}, {"21", 50},   {"22", 51}, {"22.1", 52}, {"23", 53},
        {"24", 55}, {"25", 58}, {"26", 59}, {"27", 60},   {"28", 62},   {"29", 69}, {"30", 72}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::fromLatin1(from), to);
    // The old cows are dairy cows, the old pigs' total goes to the pigs of 20 to 50 kg and the old
    // poultry to the fowl.
    m.instead = {{2, {{"SEMI", 20}}}};
    m.also = {{37, {{"SEMI", 39}}}, {62, {{"SEMI", 63}}}};
    return m;
}

ChapterMap machines() {
    ChapterMap m{"Cap9", "9", "N", false, true, {}, {}, {}, {}, {}};
    m.moves["2"] = 2;
    m.moves["3"] = 2;
    m.moves["4"] = 3;
    range(m.moves, 5, 7, 8);
    range(m.moves, 8, 13, 13);
    m.moves["14"] = 21;
    range(m.moves, 15, 20, 24);
    range(m.moves, 21, 32, 31);
    range(m.moves, 33, 38, 44);
    range(m.moves, 39, 42, 54);
    return m;
}

} // namespace

QString rowKey(double oldRow) {
    const double whole = std::round(oldRow);
    if (std::fabs(oldRow - whole) < 1e-6)
        return QString::number(static_cast<qint64>(whole));
    return QString::number(oldRow, 'f', 1);
}

QList<Cell> ChapterMap::cellsOf(const QString& oldRowKey, int lastRow) const {
    if (dropped.contains(oldRowKey))
        return {};
    int row = 0;
    if (const auto it = moves.constFind(oldRowKey); it != moves.cend()) {
        row = it.value();
    } else {
        bool whole = false;
        row = oldRowKey.toInt(&whole);
        if (!whole) // a fractional row nobody listed
            return {};
    }
    if (row < 1 || row > lastRow)
        return {};
    QList<Cell> list = instead.value(row, {Cell{prefix, row}});
    list << also.value(row);
    return list;
}

const QList<ChapterMap>& countChapters() {
    static const QList<ChapterMap> all = {landUse(), arableCrops(), fruitTrees(), animals(), machines()};
    return all;
}

int landRow(int oldRow, int lastRow) {
    static const QHash<int, int> moves = {{6, 7}, {7, 8}, {8, 10}, {9, 11}, {10, 14}, {11, 15}, {12, 18}};
    const int row = moves.value(oldRow, oldRow);
    return row >= 1 && row <= lastRow ? row : 0;
}

const QList<int>& landAlsoTo(int newRow) {
    static const QList<int> none;
    static const QList<int> row12 = {12};
    return newRow == 11 ? row12 : none;
}

bool buildingRowInAres(int row) {
    return row == 1 || row == 4 || row == 7 || row == 10 || (row >= 13 && row <= 19);
}

int parcelCategory(const QString& oldText) {
    static const QHash<QString, int> categories = {
        {"PASUNI NATURALE", 2}, {"FANETE NATURALE", 3},  {"VII, PEPINIERE VITICOLE", 4}, {"LIVEZI", 5},
        {"FOND FORESTIER", 7},  {"CURTI SI CLADIRI", 9}, {"ALTE TERENURI", 10}};
    return categories.value(oldText.trimmed().toUpper(), 1);
}

} // namespace TakeOverMaps
