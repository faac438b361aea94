#pragma once

#include <QByteArray>
#include <vector>

// What the filler needs of a workbook's cell formats (the styles part's cellXfs, by index):
// whether a cell wraps its text and the size of its font, so a record row can be made tall
// enough for the lines its texts wrap into.
struct CellStyles {
    struct Style {
        bool wrap = false;
        double fontSize = 10;
    };
    std::vector<Style> styles;

    static CellStyles parse(const QByteArray& stylesXml);
    Style at(int index) const { return index >= 0 && index < int(styles.size()) ? styles[size_t(index)] : Style{}; }
};
