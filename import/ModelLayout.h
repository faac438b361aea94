#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a cell of a read column must hold, and what it gives.
enum class ModelKind {
    Text,           // any text, empty too
    RequiredText,   // a text that is not empty
    Number,         // a number ("." as separator); empty, not a number or negative gives 0
    RequiredNumber, // a number >= 0
    RegisterType,   // a number >= 0 whose whole part is 1 .. 4
    Year,           // one of the register's years
    Date,           // dd.MM.yyyy (or a date the spreadsheet keeps as one); anything else gives none
};

struct ModelColumn {
    QString header; // as the sheet's header row writes it (empty under a group spread over columns)
    QString group;  // the title above it (the row of group titles), shown over its columns
    ModelKind kind = ModelKind::Text;
    QString field; // the table column it fills, where one does

    // The column's name in a message when the sheet's own header cell is empty.
    QString title() const {
        if (group.isEmpty() || header.isEmpty())
            return header.isEmpty() ? group : header;
        return group + QLatin1Char(' ') + header;
    }
};

// A sheet of the spreadsheet model: its name, its column heads and where the data begins.
struct ModelSheet {
    QString name;
    int headerRow = 1; // the row of the column heads that messages name
    int firstDataRow = 2;
    bool groupRow = false; // row 1 holds group titles over the column heads of row 2
    QList<ModelColumn> columns;
};

// The spreadsheet model of the register: its 23 sheets in order, those the import reads with their
// column kinds, and the others with the chapters' rows as columns. Made from the chapter and
// identification layouts, so the workbook the program hands out and the import agree.
class ModelLayout {
public:
    static constexpr int SheetCount = 23;

    static const QList<ModelSheet>& sheets();

    // The sheets the import reads, by their place in the workbook (0-based).
    static constexpr int Volumes = 0;
    static constexpr int Identification = 1;
    static constexpr int Members = 2;
    static constexpr int Land = 3;
    static constexpr int Buildings = 20;
};
