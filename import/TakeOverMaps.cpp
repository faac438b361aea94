#include "import/TakeOverMaps.h"

#include <cmath>

namespace TakeOverMaps {

namespace {

// old rows first..last -> new rows to.., one by one
void range(QHash<QString, int>& moves, int first, int last, int to) {
    for (int n = first; n <= last; ++n)
        moves.insert(QString::number(n), to + (n - first));
}

QStringList cells(const QString& prefix, std::initializer_list<int> rows) {
    QStringList list;
    for (int n : rows)
        list << prefix + QString::number(n);
    return list;
}

QStringList cellRange(const QString& prefix, int first, int last) {
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << prefix + QString::number(n);
    return list;
}

ChapterMap landUse() {
    ChapterMap m{"Cap3", "CAP3", "S", 17, true, true, {}, {}, {}, {}, {}};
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
    ChapterMap m{"Cap4", "CAP4A", "S", 166, true, false, {}, {}, {}, {}, {}};
    const QList<QPair<int, int>> pairs = {{1, 2},   {2, 6},    {3, 8},    {4, 9},    {5, 11},  {6, 12},  {7, 17},
                                          {8, 19},  {9, 20},   {10, 21},  {11, 27},  {12, 31}, {13, 32}, {14, 33},
                                          {15, 36}, {16, 23},  {17, 38},  {18, 37},  {19, 40}, {20, 26}, {21, 45},
                                          {22, 55}, {23, 47},  {24, 58},  {25, 68},  {26, 74}, {27, 76}, {28, 80},
                                          {29, 82}, {30, 145}, {31, 146}, {32, 152}, {34, 151}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::number(from), to);
    m.dropped = {"33", "35"};
    m.also = {{27, {"S28"}}, {40, {"S41"}}, {82, {"S83", "S84"}}};
    m.totals = {
        {"S81", {"S76"}, {"S80"}},
        {"S39", {"S37"}, {"S38"}},
        {"S1", cellRange("S", 2, 17), {}},
        {"S18", cells("S", {19, 20, 21}), {}},
        {"S30", cellRange("S", 31, 36), {}},
        {"S22", cells("S", {23, 24, 25}), {}},
        {"S40", cells("S", {41, 42, 43, 44}), {}},
        // S57 is not part of this sum.
        {"S45", cellRange("S", 46, 56) + cellRange("S", 58, 75), {}},
        {"S37", cells("S", {38, 39}), {}},
        {"S150", cells("S", {1, 18, 22, 27, 30, 37, 40, 45, 76, 82, 145, 146, 147, 148, 149}), {}},
        {"S153", cells("S", {150, 151, 152}), {}},
    };
    return m;
}

ChapterMap fruitTrees() {
    ChapterMap m{"Cap5", "CAP5A", "R", 23, false, true, {}, {}, {}, {}, {}};
    const QList<QPair<int, int>> pairs = {{3, 8},  {4, 22}, {11, 22}, {5, 17},  {6, 14}, {7, 13},
                                          {8, 15}, {9, 16}, {10, 19}, {12, 12}, {13, 23}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::number(from), to);
    m.instead = {{2, {"R2", "R7"}}, {8, {"R8", "R12"}}, {12, {"T22"}}};
    const QList<int> parts = {2, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    QStringList r;
    QStringList t;
    for (int n : parts) {
        r << "R" + QString::number(n);
        t << "T" + QString::number(n);
    }
    m.totals = {{"R1", r, {}}, {"T1", t, {}}};
    return m;
}

ChapterMap animals() {
    ChapterMap m{"Cap7", "CAP7", "SEMI", 72, false, true, {}, {}, {}, {}, {}};
    const QList<QPair<const char*, int>> pairs = {
        {"3", 18},  {"4", 13},  {"5", 16},  {"6", 3},     {"7", 4},     {"8", 5},   {"9", 6},     {"10", 15},
        {"11", 26}, {"12", 27}, {"13", 28}, {"14", 29},   {"14.1", 31}, {"15", 32}, {"16", 33},   {"17", 37},
        {"18", 47}, {"19", 48}, {"20", 40}, {"20.1", 46}, {"21", 50},   {"22", 51}, {"22.1", 52}, {"23", 53},
        {"24", 55}, {"25", 58}, {"26", 59}, {"27", 60},   {"28", 62},   {"29", 69}, {"30", 72}};
    for (const auto& [from, to] : pairs)
        m.moves.insert(QString::fromLatin1(from), to);
    m.also = {{2, {"SEMI17", "SEMI19"}}, {18, {"SEMI17"}}, {13, {"SEMI12"}}, {16, {"SEMI12"}}, {46, {"SEMI45"}},
              {47, {"SEMI45"}},          {48, {"SEMI45"}}, {40, {"SEMI39"}}, {62, {"SEMI63"}}};
    m.totals = {{"SEMI11", cells("SEMI", {13, 15, 16, 17}), {}},
                {"SEMI2", cells("SEMI", {3, 5}), {}},
                {"SEMI20", {"SEMI19"}, {}},
                {"SEMI39", {"SEMI37"}, {}},
                {"SEMI57", cells("SEMI", {58, 59, 60}), {}},
                {"SEMI12", cells("SEMI", {13, 15, 16}), {}}};
    return m;
}

ChapterMap machines() {
    ChapterMap m{"Cap9", "CAP9", "N", 61, false, true, {}, {}, {}, {}, {}};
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

QStringList ChapterMap::cellsOf(const QString& oldRowKey) const {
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
    QStringList list = instead.value(row, {prefix + QString::number(row)});
    list << also.value(row);
    return list;
}

const QList<ChapterMap>& countChapters() {
    static const QList<ChapterMap> all = {landUse(), arableCrops(), fruitTrees(), animals(), machines()};
    return all;
}

int landRow(int oldRow) {
    static const QHash<int, int> moves = {{6, 7}, {7, 8}, {8, 10}, {9, 11}, {10, 14}, {11, 15}, {12, 18}};
    const int row = moves.value(oldRow, oldRow);
    return row >= 1 && row <= LandLastRow ? row : 0;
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
