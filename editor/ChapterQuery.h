#pragma once

#include "editor/ChapterValues.h"

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Set-based reading and writing of one chapter over many positions. Every statement is made from
// the layout (its table and the table columns of its cells) alone; whatever comes from outside,
// the selection and the compared values, is bound.
class ChapterQuery {
public:
    ChapterQuery() = delete;

    // The positions to work on: all, or those of a locality, register type and/or volume.
    struct Selection {
        std::optional<QString> localit;
        std::optional<int> tipra;
        std::optional<int> volum;
        std::optional<int> poz; // a position number, in every volume the other filters let through

        bool narrowed() const { return localit || tipra || volum || poz; }
    };
    // "<ididColumn> IN (SELECT ...)": the positions of the selection (all positions of a volume when
    // nothing narrows it), its values appended to `params` in the order of the text.
    static QString positionsIn(const QString& ididColumn, const Selection& selection, QVariantList& params);

    enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    // A cell of the chapter (row code and value column, as ChapterValues names them) compared
    // with a value: a number as the table keeps it (square metres for an area), or a text.
    struct Condition {
        QString rowCode;
        QString column;
        Compare compare = Compare::Equal;
        QVariant value;
    };

    // The sum of every numeric cell over the selected positions for the year; texts stay empty.
    static ChapterValues sums(Database& db, const ChapterLayout& layout, int year, const Selection& selection);

    // The selected positions (IDID, ascending) whose cells meet all conditions for the year; a
    // position without its chapter row reads 0 or empty, as ChapterStore loads it. A condition on
    // a cell the chapter does not keep is refused with std::out_of_range.
    static QList<qint64> positions(Database& db, const ChapterLayout& layout, int year, const Selection& selection,
                                   const QList<Condition>& conditions);

    // Copies the chapter of the selected positions from one year to another: the target year's
    // cells take the source year's values, its missing rows are created (zeros in the columns the
    // chapter does not show). Positions without a source row are left as they are. Runs inside
    // the caller's transaction (undone with it); returns the rows written.
    static int copyYear(Database& db, const ChapterLayout& layout, int fromYear, int toYear,
                        const Selection& selection);
};
