#pragma once

#include <QList>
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
};
