#pragma once

#include "editor/ChapterLayout.h"

#include <QString>
#include <optional>

// The largest value a chapter cell may hold: what its table column keeps (the schema's number
// of digits), said in the cell's own unit (whole hectares, "0.00", "0.000", a count). A typed
// value above it is refused before anything is saved, and the save refuses a computed one, so
// no conversion to square metres, hundredths or grams can wrap or be cut by the store.
class CellLimits {
public:
    CellLimits() = delete;

    // The largest number the cell's table column stores (in the stored unit); nothing for cells
    // that keep no number.
    static std::optional<qint64> largestStored(const ChapterLayout& layout, int column, int row);
    // That number as the cell shows it: "99999999" for a ha cell, "9999999999.99" for hundredths.
    static QString largestTyped(const ChapterLayout& layout, int column, int row);
    // Whether the text of a cell, read as the cell reads it, fits the column. Empty text fits;
    // digits too many to be read at all do not.
    static bool fits(const ChapterLayout& layout, int column, int row, const QString& text);
    // Whether a stored value (square metres for an area) fits the cell's column.
    static bool storedFits(const ChapterLayout& layout, int column, int row, qint64 stored);
    // The same against a largestStored worked out before (many rows of one cell).
    static bool storedFits(std::optional<qint64> largest, qint64 stored);
    // "randul 05, coloana Situat in Localitate ha": where the clerk finds the cell.
    static QString cellName(const ChapterLayout& layout, int column, int row);
    // The refusal: the cell and the largest value it takes.
    static QString tooLargeMessage(const ChapterLayout& layout, int column, int row);
};
