#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One row of a sheet that holds at least one cell: its number (from 1) and the texts of its
// first columns, one per column (empty where the cell is empty).
struct SheetRow {
    int number = 0;
    QStringList cells;
};

// The rows of a sheet in row order, and its last used row.
struct SheetRows {
    QString name;
    int lastRow = 0;
    std::vector<SheetRow> rows;
};

// A spreadsheet as the imports read it, whatever its format: the sheets by position and the
// cells of a sheet as texts. Numbers are given as the file writes them ("12.5", "40544" for a
// date kept as a serial), texts exactly as typed, dates a file keeps as dates as "yyyy-MM-dd".
class SheetBook {
public:
    virtual ~SheetBook() = default;

    virtual int sheetCount() const = 0;
    virtual QString sheetName(int index) const = 0; // 0-based
    // The cells of columns 1..`columns` of every row of the sheet; false (and why) when the
    // sheet cannot be read.
    virtual bool readSheet(int index, int columns, SheetRows& rows, QString& error) = 0;

    // An ".xlsx" or an ".xls" file, chosen by its contents; nullptr (and why) when it cannot
    // be opened as either.
    static std::unique_ptr<SheetBook> open(const QString& path, QString& error);
};
