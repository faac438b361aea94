#pragma once

#include "reports/TExportXLSModel.h"

#include <QList>
#include <QStringList>

// Reads back a list the program wrote: the texts of its detail rows, from `firstRow` down to
// the first row whose column `keyColumn` is empty. Columns and rows are 1-based.
inline QList<QStringList> readDetailRows(const QString& path, int firstRow, int columns, int keyColumn = 1) {
    TExportXLSModel book;
    QList<QStringList> rows;
    if (!book.OpenTemplate(path))
        return rows;
    for (int r = firstRow; !book.CellText(r, keyColumn).isEmpty(); ++r) {
        QStringList cells;
        for (int c = 1; c <= columns; ++c)
            cells << book.CellText(r, c);
        rows << cells;
    }
    return rows;
}

inline QString readCell(const QString& path, int row, int column) {
    TExportXLSModel book;
    return book.OpenTemplate(path) ? book.CellText(row, column) : QString();
}
