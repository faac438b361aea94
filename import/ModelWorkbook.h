#pragma once

#include <QByteArray>
#include <QString>

// The empty spreadsheet model "Model2010.xlsx" a town hall fills and imports: the 23 sheets with
// their column heads, one empty row ready for typing, and how to fill it in the workbook's
// description.
class ModelWorkbook {
public:
    static const QString FileName; // "Model2010.xlsx"
    static const QString Instructions;

    // The bytes of the file; empty (and why) on failure.
    static QByteArray bytes(QString& error);
    // Writes it (whole or not at all).
    static bool write(const QString& path, QString& error);
};
