#pragma once

#include "reports/XlsxSheet.h"

#include <QString>
#include <memory>

class ReportRows;
class XlsxWorkbook;

// The one holder of the spreadsheet template machinery every list and report uses: open a
// template, replace its marker cells, repeat its detail row once per record, save the
// result under the first free "Rap<n>.xlsx" name and hand it to the system to open.
//
// Template conventions (cells compared trimmed, ignoring case): the detail row is the last
// row with a "#DBF" cell; in it "#<COLUMN>" receives a record's column and "%NRCRT" its
// running number, and every other cell (fixed texts, formulas, formats) is repeated as it is.
class TExportXLSModel {
public:
    TExportXLSModel();
    ~TExportXLSModel();

    // False when the file does not exist or cannot be read as a workbook (errorString() says
    // why, empty for a missing file). Sheet 1 becomes the active sheet.
    bool OpenTemplate(const QString& path);
    // 1-based; ignored when the workbook has fewer sheets.
    void SelectSheet(int number);
    void ReplaceCellText(const QString& marker, const QString& text);
    void ReplaceCellNumber(const QString& marker, double number);
    // One cell of the active sheet (row and column 1-based) gets a text, a number or a date, as
    // FillRowsFromDataset writes a record's value; the row must be one the sheet already has.
    bool SetCell(int row, int column, const QVariant& value);
    // A copy of the row is inserted at the row; the row and everything below move down one.
    void InsertRowCopy(int row);
    // `count` copies of the column are inserted at column `at` (1-based); columns from `at`
    // on move right. Widths, formats and formulas come with the copies.
    void InsertColumnCopy(int column, int at, int count = 1);
    // One row per record in the detail row's place; returns the number of records written.
    qsizetype FillRowsFromDataset(ReportRows& rows);
    // Called every thousand rows while filling, so a window can show progress.
    void setProgress(XlsxSheet::Progress progress) { m_progress = std::move(progress); }

    // "<folder>/Rap<n>.xlsx" for the first n in 0..100 whose file is not there or can be
    // deleted and is not open in a spreadsheet program; empty when there is none.
    static QString NewReportName(const QString& folder);
    // The program's folder when it can be written, else the user's own data folder.
    static QString ReportFolder();
    // Saves under NewReportName(ReportFolder()), closes the workbook and, when asked, opens
    // the saved file. False (with errorString()) when nothing could be saved.
    bool SaveAndOpen(bool open);
    // Saves to `path` (replaced whole or left as it was) and closes the workbook; false (with
    // errorString()) when it could not be written.
    bool SaveTo(const QString& path);

    bool isOpen() const { return m_open; }
    QString lastReport() const { return m_lastReport; }
    QString errorString() const { return m_error; }
    // The trimmed text of a cell of the active sheet (row and column 1-based).
    QString CellText(int row, int column) const;
    // Its formula, without "=" (empty when it has none).
    QString CellFormula(int row, int column) const;

private:
    XlsxSheet* active();

    std::unique_ptr<XlsxWorkbook> m_book;
    int m_sheet = 0;
    bool m_open = false;
    QString m_lastReport;
    QString m_error;
    XlsxSheet::Progress m_progress;
};
