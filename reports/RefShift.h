#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

// How the references of formulas, merged areas, print areas and the like follow rows or
// columns that are inserted, copied or removed. A mapped index of 0 means the row (or
// column) is gone, and a reference that ends up pointing at nothing becomes "#REF!" as in
// any spreadsheet program.
struct RefShift {
    enum class Axis { Rows, Columns };
    Axis axis = Axis::Rows;
    std::function<int(int)> single;                     // a lone cell, row or column
    std::function<std::pair<int, int>(int, int)> range; // first..last, first <= last
    // Only the parts fixed with "$" move: a copy pasted into the inserted row keeps its
    // relative references as they were, as spreadsheet programs insert copied cells.
    bool fixedOnly = false;

    // Nothing moves.
    static RefShift none(Axis axis);
    // count new rows (columns) before `at`: everything at or after it moves on by count.
    static RefShift insert(Axis axis, int at, int count);
    // The same insertion, for the formulas of the copy that fills the inserted place.
    static RefShift insertedCopy(Axis axis, int at, int count);
    // The detail row q becomes n record rows (n may be 0) and what is below moves by n - 1.
    // A range that reaches the detail row from above or below grows to cover every record
    // row, so a total under the list sums all of it.
    static RefShift fillOutside(int q, int n);
    // The same, seen from inside the detail row: a reference to the detail row stays on it,
    // and each record row's copy then moves it to its own row.
    static RefShift fillInside(int q, int n);
};

// Rewrites the references of a formula (without its leading "="). References to `sheet`
// move by `shift`: written with that sheet's name, or without a sheet name when
// `onSheet` (the formula lives on that sheet). Afterwards the relative parts (those not
// fixed with "$") of every reference move by relRows/relColumns, as a copied formula does.
// Text in quotes, function names, defined names and numbers are left alone.
std::string shiftFormula(std::string_view formula, const RefShift& shift, std::string_view sheet, bool onSheet,
                         int relRows = 0, int relColumns = 0);

// Whether moving the formula's references by `shift` leaves one of them pointing at nothing.
bool formulaLosesRow(std::string_view formula, const RefShift& shift, std::string_view sheet, bool onSheet);

// One area ("B3", "A1:D1", "$5:$5") of the sheet itself, as merged areas and ranges name
// them; empty when the area is gone.
// With `grow`, a lone cell is taken as a one-cell range, so it covers rows copied from its own.
std::string shiftArea(std::string_view area, const RefShift& shift, bool grow = false);
// A space-separated list of areas (conditional formats, validations); gone areas dropped.
std::string shiftAreaList(std::string_view areas, const RefShift& shift, bool grow = false);
