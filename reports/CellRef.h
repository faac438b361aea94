#pragma once

#include <QByteArray>
#include <QString>

// A1-style cell addresses: column letters <-> numbers (both 1-based).
namespace CellRef {

constexpr int MaxRow = 1048576;
constexpr int MaxColumn = 16384;

inline QByteArray columnName(int column) {
    QByteArray name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(char('A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

// 0 when the text is not a column name.
template <typename Chars> int columnNumber(const Chars& letters) {
    int column = 0;
    for (const auto ch : letters) {
        const char c = char(ch);
        const char u = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Z')
            return 0;
        column = column * 26 + (u - 'A' + 1);
        if (column > MaxColumn)
            return 0;
    }
    return column;
}

// "AB12" -> column 28, row 12; false for anything else.
inline bool parse(QByteArrayView ref, int& column, int& row) {
    qsizetype i = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')))
        ++i;
    if (i == 0 || i == ref.size())
        return false;
    column = columnNumber(ref.first(i));
    bool ok = false;
    row = ref.sliced(i).toByteArray().toInt(&ok);
    return column > 0 && ok && row >= 1 && row <= MaxRow;
}

inline QByteArray address(int column, int row) {
    return columnName(column) + QByteArray::number(row);
}

} // namespace CellRef
