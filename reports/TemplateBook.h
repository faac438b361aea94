#pragma once

#include "reports/XlsxPack.h"

#include <QList>
#include <QString>
#include <list>
#include <map>

// A built-in spreadsheet template made in code, for templates whose rows come from the chapter
// layouts: sheets of texts, markers and formulas in a fixed set of printed-table styles, laid out
// for A4 with repeated header rows and page numbers, packed into the parts of an .xlsx file.
class TemplateBook {
public:
    // The cell formats every generated template shares.
    enum Style {
        Plain,
        Title,       // bold, large, centred
        Bold,        // bold, left
        BoldRight,   // bold, right
        Header,      // column heads: bold, shaded, framed, wrapped
        HeadNumber,  // the numbers under the column heads
        Label,       // a row label: framed, wrapped
        Code,        // a row code: framed, centred
        Hectares,    // 0.0000
        Hundredths,  // 0.00
        Thousandths, // 0.000
        Whole,       // 0
        Hidden,      // the detail row's "#DBF" marker, small and grey
        TotalLabel,  // a total row's caption
        TotalWhole,  // a total row's figure
        StyleCount
    };

    class Sheet {
    public:
        void column(int column, double width, bool hidden = false);
        void text(int row, int column, const QString& text, Style style = Plain);
        void formula(int row, int column, const QString& formula, Style style = Plain);
        void blank(int row, int column, Style style);
        void merge(int row, int firstColumn, int lastColumn);
        void height(int row, double points);
        void repeatRows(int first, int last); // printed at the top of every page
        void freezeRows(int rows);
        bool landscape = false;
        QString header; // the page header, in the spreadsheet's header codes
        QString name;

    private:
        friend class TemplateBook;
        struct Cell {
            QString value;
            bool isFormula = false;
            Style style = Plain;
        };
        std::map<int, std::map<int, Cell>> m_cells;
        std::map<int, double> m_heights;
        struct Column {
            int index;
            double width;
            bool hidden;
        };
        QList<Column> m_columns;
        QStringList m_merges;
        int m_repeatFirst = 0;
        int m_repeatLast = 0;
        int m_frozen = 0;
    };

    Sheet& addSheet(const QString& name);
    XlsxPack::Parts parts() const;

private:
    std::list<Sheet> m_sheets;
};
