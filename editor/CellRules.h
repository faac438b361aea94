#pragma once

#include "editor/ChapterLayout.h"

#include <QChar>
#include <QString>
#include <optional>

// What the chapter grids accept, cell by cell: the typed characters, how an accepted value is
// normalised, which cells are shaded and which may be edited at all. The grid model and the
// cell editor both ask these functions; errors come back as the text of the record window's
// error band and never stop the typing.
class CellRules {
public:
    CellRules() = delete;

    static const QString ComputedMessage;    // a computed row or column
    static const QString GardenHaMessage;    // chapter 2a row 09: no hectares
    static const QString GardenLimitMessage; // chapter 2a row 09: over 15 ari
    static const QString LeaseMessage;       // chapter 3 lease rows while they follow the parcels
    static const QString CommaMessage;       // a comma where the decimal separator is the full stop
    static const QString WholeNumberMessage; // a comma in a cell of whole numbers
    static const QString NegativeMessage;    // a minus sign: no typed value is negative
    static QString yearMessage(int row);     // chapter 11: a wrong year, the row counted from 0

    static constexpr quint32 BaseColour = 0xE2EBF3;  // every cell
    static constexpr quint32 ShadeColour = 0xE4E796; // computed rows and total columns
    static constexpr quint32 TitleColour = 0x40506A; // the band of the page title

    struct Verdict {
        bool accepted = false;
        QString error; // for the error band; empty when refused silently
    };
    struct Accepted {
        Accepted(QString t = {}, QString e = {}) : text(std::move(t)), error(std::move(e)) {}
        QString text;  // what the cell shows and the save reads
        QString error; // for the error band
    };

    // A character typed into a cell (Backspace is not asked: it always works).
    static Verdict FiltrareValoare(const ChapterLayout& layout, int column, int row, QChar ch);
    // The text a cell keeps once the user finishes typing; `calendarYear` bounds the years of
    // chapter 11's buildings.
    static Accepted ValoarePreluata(const ChapterLayout& layout, int column, int row, const QString& text,
                                    int calendarYear);
    // The colour of a row shaded as computed; nothing for the other rows.
    static std::optional<quint32> DesenareCelule(const ChapterLayout& layout, int row);
    // Whether a cell of chapter 3 may enter editing; the lease rows are locked while
    // `autoArenda` makes them follow the parcels.
    static Verdict Cap3SCellChanging(int column, int row, bool autoArenda);

    // Rows and columns the save computes: never typed.
    static bool isComputed(const ChapterLayout& layout, int column, int row);
    // Whether the user may type into the cell at all.
    static bool isEditable(const ChapterLayout& layout, int column, int row, bool autoArenda);
    // The cell's background: shaded for computed rows and total columns, else the base colour.
    static quint32 colourOf(const ChapterLayout& layout, int column, int row);
};
