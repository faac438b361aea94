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

// A cell of another chapter that a chapter's rules read: chapter name, row code, value column.
struct ChapterCell {
    QString chapter;
    QString row;
    QString column;

    QString key() const { return chapter + QLatin1Char('/') + row + QLatin1Char('/') + column; }
};

// What one rule of a chapter does. Rows are named by their code k; "the column" is the value
// column the rule's step is running in.
enum class RuleKind {
    Sum,           // target = plus - minus; `warning` (%1: the target's code) when it comes out negative
    Raise,         // target raised to plus - minus when it holds less
    RaiseTogether, // when columns[0] of target < the plus rows' sum in it, every one of `columns` takes the sum
    LowerTogether, // when columns[0] of target > the plus rows' sum in it, every one of `columns` takes the sum
    // When columns[0] of the plus rows adds up to more than the target's: the first plus row takes the
    // target's columns[0] in every one of `columns` and 0 in `cleared`, the other plus rows 0 in all.
    // Only for values rebuilt from parcels.
    LowerSubRows,
    EditedRowSum,   // on the edited row: columns[0] = the sum of the other columns; `editedIn`: only when
                    // the edited column is one of them
    EditedRowRaise, // on the edited row: columns[0] raised to columns[1]
    // On the edited row, the split of columns[0] (the total) between columns[1] and columns[2] by the
    // column typed into, neither negative; `rows` lean to columns[1] when the total grows.
    SplitTotal,
    // target = plus - minus kept at most `limit` by lowering the edited row (or, for a raised sub-row,
    // the row it raises), never below 0; `warning` when the limit was passed.
    CapTotal,
    Compare,   // `warning` (%1: the other cell) when target differs from `source` x `scale`
    PairCheck, // for each of `rows`: `warning` (%1: its code) when exactly one of columns[0], columns[1] is 0
    Copy,      // target = `source`, when the caller gives it
};

struct ChapterRule {
    RuleKind kind = RuleKind::Sum;
    int target = 0;
    QList<int> plus;
    QList<int> minus;
    QStringList columns;
    QStringList cleared;
    QList<int> rows;
    bool editedIn = false;
    qint64 limit = 0;
    qint64 scale = 1;
    QString warning;
    ChapterCell source;
    // `columns` and `cleared` as grid columns, filled in with the table.
    QList<int> columnAt;
    QList<int> clearedAt;
};

// Rules run in order; the per-column kinds run through all the step's rules for each of its
// `columns` in turn (so warnings come column by column), the kinds that name their own columns once.
struct RuleStep {
    QStringList columns;
    QList<ChapterRule> rules;
    QList<int> columnAt; // `columns` as grid columns, filled in with the table
};

// Where the parcels' land goes in a chapter rebuilt from them.
struct ParcelLand {
    QList<int> categoryRows; // row code of land-use category 1, 2, ...
    QString total, locality, other, inside, outside;
};

// Where the leases of the parcels go in a chapter that follows them.
struct LeaseRows {
    int received = 0;
    int given = 0;
    QString column;
};

// A chapter of free text (12, 13): the table that keeps its lines and its name in the action log.
struct NotesLayout {
    int chapter = 0; // number of its page in the record window
    QString table;   // "CAP12"
    QString logName; // " CAP.12."

    // The notes chapter of a page number; std::out_of_range when the page is not one.
    static const NotesLayout& forChapter(int chapter);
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
    // The rules a save runs after a typed value, and those a rebuild from the parcels runs.
    QList<RuleStep> rules;
    QList<RuleStep> rebuildRules;
    ParcelLand parcels; // empty categoryRows: not rebuilt from parcels
    LeaseRows leases;   // 0 rows: does not follow the leases
    QString logName;    // in the action log's " CAP.<name>, randul <r>"
    // How typed values are taken beyond their kind: rounded to the unit's decimals and shown with
    // all of them; hundredths shown with both decimals; texts cleaned of double quotes.
    bool roundedInput = false;
    bool fullHundredths = false;
    bool cleanTexts = false;
    // A row (code) whose areas are typed in ares only, at most `aresOnlyMost` of them; 0: none.
    int aresOnlyRow = 0;
    int aresOnlyMost = 0;
    // The page keeps a picture per position and year (the table's FISIER).
    bool pictures = false;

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

    // Cells of other chapters the rules compare with (a save gives them), and those they copy
    // (the chapters whose save makes this one follow).
    QList<ChapterCell> comparedCells() const;
    QList<ChapterCell> copiedCells() const;
    // The chapter of a name ("2a"); nullptr for none.
    static const ChapterLayout* named(const QString& name);

    // All chapter grids in page order, and one by its page number (nullptr when not a grid).
    static const QList<ChapterLayout>& all();
    static const ChapterLayout* forChapter(int chapter);
    // Row code of a row number k: two digits up to 99, three from 100.
    static QString codeOf(int k);
};
