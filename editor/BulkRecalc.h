#pragma once

#include "editor/ChapterValues.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QtGlobal>

#include <functional>

class Database;

// Chapters 2a and 3 rebuilt from the parcels of chapter 2b for a set of positions and one year.
class BulkRecalc {
public:
    BulkRecalc() = delete;

    struct Chapters {
        bool cap2a = true;
        bool cap3 = true;
    };

    // Rebuilds the chosen chapters of `idids` for `year` in one transaction; `step` is called as
    // the work advances (for a busy bar). Engine errors propagate and leave nothing changed.
    static void run(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                    const std::function<void()>& step = {});

    // What a rebuild would make of the positions' rows, beside the rows as stored, without writing:
    // `land` for each position with its land row, `use` for each with both rows (with
    // `chapters.cap3`); `withParcels` the positions that have parcels in the year.
    struct Rebuilt {
        QHash<qint64, ChapterValues> storedLand;
        QHash<qint64, ChapterValues> land;
        QHash<qint64, ChapterValues> storedUse;
        QHash<qint64, ChapterValues> use;
        QSet<qint64> withParcels;
    };
    // The two chapters' rows of the year by position, for a caller that has read them already.
    struct Stored {
        QHash<qint64, ChapterValues> land;
        QHash<qint64, ChapterValues> use;
    };
    static Rebuilt compute(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                           const std::function<void()>& step = {}, const Stored* stored = nullptr);
};
