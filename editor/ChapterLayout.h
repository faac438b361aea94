#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a cell shows a stored number and how typed text becomes one.
enum class CellKind {
    Label,       // row label, from the layout (chapter 2c: the owner typed by the user, see Text)
    Code,        // row code, from the layout
    AreaHa,      // whole hectares of an area kept in square metres; its ari cell follows
    AreaAri,     // the ares (two decimals) of the area whose ha cell precedes it
    Hundredths,  // square metres or hectares kept in hundredths, shown "0.00"
    Thousandths, // kilograms kept in grams, shown "0.000"
    Count,       // whole number
    Text,        // text, any character but the double quote
    Unit,        // chapter 11's unit texts: fixed, never loaded or saved
    ByRow,       // chapter 11's value column: the row says (square metres, material code or year)
    MaterialCode,
    Year,
};

// Where a value column is kept in the chapter table.
enum class FieldMode {
    None,     // labels, codes, units
    Numbered, // <field><k> for the row with code k (every form chapter)
    Fixed,    // one column for every row of the table row (chapter 2c)
    PerYear,  // S<y>, y the year's place in the register period (chapter 2c)
};

struct GridColumn {
    QString title; // header levels separated by "|", top level first
    CellKind kind = CellKind::Label;
    QString field; // table column, or its prefix for Numbered
    FieldMode mode = FieldMode::None;
    bool total = false; // computed from the other columns: shaded, never typed
};

struct GridRow {
    QString code;  // "01" .. "99", "100" ..
    QString label; // as printed, leading blanks included
    bool computed = false;
    CellKind valueKind = CellKind::Label; // chapter 11: what its value cell holds
    QString unit;                         // chapter 11: "m.p." or "x"
};

// One chapter grid of the record window: the printed form's rows and columns and where each
// value cell lives in the chapter table. The form is fixed; no row is ever added or removed.
struct ChapterLayout {
    int chapter = 0;      // number of the chapter's button and page in the record window
    QString name;         // "2a", "10b"
    QString grid;         // "Cap2aS"
    QString table;        // "CAP2A"
    QStringList title;    // page title, one or two lines
    QStringList notes;    // labels under the title
    int headerLevels = 2; // header rows of the column titles
    bool yearly = true;   // table rows kept per year (all but 2c)
    bool shaded = true;   // computed rows are shaded (not 2c, 9, 10a, 11)
    QList<GridColumn> columns;
    QList<GridRow> rows;
    // Cells where the decimal separator is dropped as typed: whole-number cells.
    QList<int> wholeNumberColumns;
    QList<int> wholeNumberRows; // chapter 11: the rows of material codes and years
    bool wholeNumbersOnly = false;

    // The value columns (2 and up, and chapter 2c's owner).
    bool isValueColumn(int column) const;
    bool separatorRefused(int column, int row) const;
    // What the cell holds; chapter 11's value column answers per row.
    CellKind kindAt(int column, int row) const;
    // The table column of a value cell for a year; empty for cells not kept in the table.
    QString fieldAt(int column, int row, int year) const;
    // The area's ha column of an area cell (itself for ha, one left for ari); -1 for others.
    int areaColumn(int column) const;
    // Text width the table keeps for a text cell; 0 for other cells.
    int textWidth(int column) const;
    // The row of a row code ("10"), and the value column named by its table field ("EXTRA"; an
    // area by its ha column); -1 when the chapter has none.
    int rowOf(const QString& code) const;
    int valueColumn(const QString& field) const;

    // All chapter grids in page order, and one by its page number (nullptr when not a grid).
    static const QList<ChapterLayout>& all();
    static const ChapterLayout* forChapter(int chapter);
    // Row code of a row number k: two digits up to 99, three from 100.
    static QString codeOf(int k);
};
