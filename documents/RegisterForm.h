#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ChapterLayout;

// The printed register form's yearly chapters: for each, the chapter layout it prints, its
// progress text, how many of its rows the form has, and the cells of one year group. The
// template generator draws its columns from it and the print fills the same placeholders, so
// a placeholder is named in one place only.
struct RegisterForm {
    // How a stored number is printed.
    enum class Format {
        Hectares,            // whole hectares of square metres
        HectaresOfWholeAres, // whole hectares of the area rounded to whole ares
        Ares,                // the ares left, "0.00"
        AresShort,           // the ares left, shortest decimal form; empty (not blank) when zero
        AresWhole,           // the ares left after rounding the area to whole ares
        Hundredths,          // "0.00"
        Thousandths,         // "0.000"
        Count,               // "0"
        ByRow,               // chapter 11: hundredths on its area rows, whole numbers on the others
    };

    struct Cell {
        QString field;                                    // the value column of the chapter's values ("TOT", "S")
        Format format;                                    // an area's ha and ari are two cells of one field
        QString title;                                    // column head
        std::function<QString(int k, int r)> placeholder; // k: year group 1..5, r: row 1..
    };

    struct Chapter {
        QString name;     // the chapter layout's name ("2a")
        QString progress; // "Cap.2a)..."
        int rows = 0;     // rows 1..rows are printed
        QList<Cell> cells;
        bool twoPages = false; // part of the two-page form (4a only up to row 17)

        const ChapterLayout& layout() const;
    };

    // In printing order (2a, 3, 4a, 4b ... 11).
    static const QList<Chapter>& chapters();
    // Rows of chapter 4a the two-page form holds.
    static constexpr int TwoPage4aRows = 17;
    // A parcel row's placeholders: ".C2B" + part + n + "." (number, name, intravilan ha and ari,
    // extravilan ha and ari, location, cadastral number, category, physical block, title).
    static const QStringList& parcelParts();
    // Member, parcel and chapter 2c rows of the page.
    static constexpr int PageRows = 14;

    // The text of a stored number in a format; `row` is the row number (chapter 11 decides by it).
    static QString text(qint64 value, Format format, int row = 0);
    // Whole hectares and the ares left of an area in square metres, as the page shows them.
    static QString hectares(qint64 m2);
    static QString ares(qint64 m2);
    // Position boxes: the number padded to three digits; the first box takes every digit but the
    // last two, so a position above 999 is printed whole.
    static QStringList positionBoxes(qint64 poz);
};
