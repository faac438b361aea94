#pragma once

#include "reports/RefShift.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

class ReportRows;
class SharedStrings;
struct CellStyles;

// One worksheet of a workbook being filled. The sheet's frame (columns, merged areas, page
// setup, header and footer) is kept as a document; its rows are kept as the XML text of each
// row and parsed only when an operation must look inside one. Filling a detail row therefore
// writes the record rows straight out as text, in one pass, however many there are.
class XlsxSheet {
public:
    bool load(const QByteArray& xml, const QString& name, QString& error);
    QByteArray save() const;
    const std::string& name() const { return m_name; }

    // Every cell whose trimmed text equals the marker (ignoring case) gets the text or number.
    int replaceText(const QString& marker, const QString& text, SharedStrings& strings);
    int replaceNumber(const QString& marker, double number, SharedStrings& strings);
    // Writes one cell of an existing row (1-based), keeping its format; a cell the row lacks is
    // added in column order. A text, a number (0 leaves it empty) or a date, as the filler writes
    // them. False when the sheet has no such row.
    bool setCell(int row, int column, const QVariant& value, SharedStrings& strings);

    // Each returns how the sheet's references moved, for the workbook's defined names.
    RefShift insertRowCopy(int row, SharedStrings& strings);
    RefShift insertColumnCopy(int column, int at, int count);

    using Progress = std::function<void(qsizetype rowsWritten)>;
    struct FillResult {
        bool detailRowFound = false;
        qsizetype records = 0;
        RefShift shift;
    };
    // Asked only when there are no records: whether something outside this sheet's cells
    // (names, other sheets, tables) refers to the detail row alone.
    using KeepRow = std::function<bool(int detailRow)>;
    // With the workbook's styles, record rows whose wrapping texts need more lines than the
    // detail row holds are made taller, so no text runs over the row below when printed.
    FillResult fill(ReportRows& rows, SharedStrings& strings, const Progress& progress, const KeepRow& keepRow = {},
                    const CellStyles* styles = nullptr);
    // Whether a formula of this sheet refers to that row of `sheet` alone (a lone cell or a
    // range of that row only), so that removing the row would leave it without a reference.
    bool refersToRowAlone(int row, const std::string& sheet, bool onSheet) const;

    // Formulas of this sheet that name another sheet follow that sheet's moved rows or columns.
    void shiftReferencesTo(const std::string& sheet, const RefShift& shift);

    // The trimmed text a cell shows, for checks; empty for a missing cell.
    QString cellText(int row, int column, const SharedStrings& strings) const;
    // The formula of a cell, without "="; empty when it has none.
    QString cellFormula(int row, int column) const;

private:
    struct Row {
        int index;
        QByteArray xml;
    };

    void shiftFrame(const RefShift& shift);
    void shiftMerges(const RefShift& shift, int copyFrom, const std::vector<int>& copyTo);
    bool shiftRowFormulas(pugi::xml_node row, const RefShift& shift);
    // Empties every cell holding `marker` (trimmed, any case) and lets `write` give it its value;
    // returns how many cells.
    int replaceMarker(const QString& marker, SharedStrings& strings, const std::function<void(pugi::xml_node)>& write);
    qsizetype rowPosition(int index) const; // first row at or after index
    double columnWidth(int column) const;   // in characters, as the sheet's columns give it

    pugi::xml_document m_doc; // the worksheet without its rows
    std::string m_prefix;     // namespace prefix of the sheet's elements, "" or "x:"
    std::string m_name;
    std::vector<Row> m_rows;
};
