#pragma once

#include "editor/ChapterLayout.h"

#include <QList>
#include <QString>

// One position's chapter for one year as the table keeps it, without any grid behind it: areas in
// whole square metres, hundredths, thousandths, counts, codes and years as stored numbers, and
// the texts. A cell is named by its row code ("10") and its value column, the column's table
// field in the layout ("EXTRA"; an area's ha and ari cells are one value). Every value starts at
// 0 or empty, as a missing table row reads. The values keep a reference to their layout, which
// must outlive them (those of ChapterLayout::all() live as long as the program).
class ChapterValues {
public:
    ChapterValues(const ChapterLayout& layout, int year);

    const ChapterLayout& layout() const { return *m_layout; }
    int year() const { return m_year; }

    // The value columns of the layout, by name, in column order (an area once).
    QStringList columnNames() const;
    // Whether the layout has the cell and the table keeps it for the year.
    bool has(const QString& rowCode, const QString& column) const;

    // A cell that is not kept (unknown row or column, a text asked as a number) reads 0 or empty;
    // writing one is refused with std::out_of_range, so a misspelt name never passes silently.
    qint64 number(const QString& rowCode, const QString& column) const;
    QString text(const QString& rowCode, const QString& column) const;
    void setNumber(const QString& rowCode, const QString& column, qint64 value);
    void setText(const QString& rowCode, const QString& column, const QString& value);

    // The same cells by grid row and grid column (the column of the value, an area's ha column).
    qint64 numberAt(int row, int column) const;
    QString textAt(int row, int column) const;
    void setNumberAt(int row, int column, qint64 value);
    void setTextAt(int row, int column, const QString& value);

    // The grid row of a row code and the grid column of a value column name; -1 when absent.
    int rowOf(const QString& rowCode) const;
    int columnOf(const QString& column) const;

    // Sets every value back to 0 and every text to empty.
    void clear();

    bool operator==(const ChapterValues& other) const;

private:
    int index(int row, int column) const;

    const ChapterLayout* m_layout;
    int m_year;
    QList<qint64> m_numbers; // row-major over the layout's rows and columns
    QList<QString> m_texts;
};
