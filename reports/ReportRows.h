#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

class Cursor;

// The records a report writes into a template's detail row, read once from the first to the
// last. A value's type decides how it is written: a text as text, a number (or a date, as
// the spreadsheet's day number) as a number, and a number 0, a null or an invalid date as
// an empty cell.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual QStringList columns() const = 0;
    virtual bool next() = 0; // moves to the next record (the first on the first call); false at the end
    virtual QVariant value(int column) const = 0;
};

// Records held in memory.
class ListReportRows : public ReportRows {
public:
    ListReportRows(QStringList columns, QList<QVariantList> rows);
    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_at = -1;
};

// Records produced on demand: `row(i, values)` fills the values of record i and returns false
// after the last one. Large made-up lists (samples, timings) need no copy in memory.
class GeneratedReportRows : public ReportRows {
public:
    using Producer = std::function<bool(qsizetype index, QVariantList& values)>;
    GeneratedReportRows(QStringList columns, Producer produce);
    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    QStringList m_columns;
    Producer m_produce;
    QVariantList m_values;
    qsizetype m_at = -1;
};

// The rows of a query, from its next row on.
class CursorReportRows : public ReportRows {
public:
    explicit CursorReportRows(Cursor& cursor);
    QStringList columns() const override;
    bool next() override;
    QVariant value(int column) const override;

private:
    Cursor& m_cursor;
};
