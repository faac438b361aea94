#pragma once

#include "editor/ChapterLayout.h"

#include "editor/ChapterQuery.h"
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The positions whose chapters are totalled: all, or those of one locality and/or one register type.
using TotalsSelection = ChapterQuery::Selection;

// A summed column of a totals sheet: the table field of its rows ("LOC" for LOC1 .. LOC18) and the
// divisor that turns the stored number into the unit printed (square metres into hectares ...).
struct TotalsColumn {
    QString field;
    qint64 scale = 1;
    int gridColumn = 0; // the value column of the chapter layout
};

// One chapter sheet of the totals workbook: its rows are the chapter's rows, its columns those summed.
struct TotalsSheet {
    QString sheet; // "Cap.2a)"
    const ChapterLayout* layout = nullptr;
    QList<TotalsColumn> columns;

    // The marker cell of a row (1-based) and column: "#LOCT1".
    static QString marker(const TotalsColumn& column, int row);
};

// The aggregate statements of the totals per chapter, made from the chapter layouts: one per
// chapter sheet and a few for chapter 11's buildings. The year and the selection are bound; the
// selection is a subquery over the volumes, and there is none when every position counts.
class TotalsQuery {
public:
    TotalsQuery() = delete;

    struct Statement {
        QString sql;
        QVariantList params;
    };

    // The chapter sheets after the summary, in workbook order (2a .. 10b).
    static const QList<TotalsSheet>& sheets();

    // One row: for each chapter row in order, the sums of the sheet's columns in order.
    static Statement chapterSums(const TotalsSheet& sheet, int year, const TotalsSelection& selection);

    // Chapter 11's dwellings a) .. d): their area and material-code rows (codes), in order.
    struct House {
        QString area;
        QString material;
    };
    static QList<House> houses();
    // Chapter 11's annex rows (codes "13" .. "19"), each a counter of its own.
    static QStringList annexes();
    // Per material code: the number of dwellings of one house row with an area, and their area.
    static Statement houseCounts(const House& house, int year, const TotalsSelection& selection);
    // One row: for each annex in order, the number of positions holding one and the area.
    static Statement annexCounts(int year, const TotalsSelection& selection);

    // The volumes of the selection with their number of positions, by locality, type and volume.
    static Statement volumes(const TotalsSelection& selection);
};
