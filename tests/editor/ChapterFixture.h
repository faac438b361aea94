#pragma once

#include "editor/CellLimits.h"
#include "editor/ChapterValues.h"
#include "editor/GridCells.h"
#include "tests/register/RegisterFixture.h"

#include <QRandomGenerator>
#include <algorithm>

// A small register laid out like a commune's: two villages, register types 1 and 2, a few volumes
// and positions, and chapter values made up from a fixed seed, written straight into the tables so
// the chapter layer is checked against what is stored, not against itself.
class ChapterFixture : public RegisterFixture {
public:
    struct Place {
        qint64 idid;
        QString localit;
        int tipra;
        int volum;
        int poz;
    };
    QList<Place> places;

    ChapterFixture() {
        const struct {
            const char* localit;
            int tipra;
            int volum;
            int positions;
        } volumes[] = {{"Sat A", 1, 1, 3}, {"Sat A", 2, 2, 2}, {"Sat B", 1, 3, 3}, {"Sat B", 2, 4, 1}};
        Database::Transaction tx(*db);
        for (const auto& v : volumes) {
            const qint64 idvol = volume(v.localit, v.tipra, v.volum);
            for (int p = 1; p <= v.positions; ++p)
                places << Place{position(idvol, p), v.localit, v.tipra, v.volum, p};
        }
        tx.commit();
    }

    // A chapter's layout by its name ("2a", "10b"); a name no chapter has stops the run.
    static const ChapterLayout& layout(const QString& name) {
        for (const ChapterLayout& l : ChapterLayout::all()) {
            if (l.name == name)
                return l;
        }
        qFatal("no chapter %s", qPrintable(name));
    }

    // A value the cell's column keeps: zero about a third of the time, else up to a few million.
    static qint64 number(QRandomGenerator& rng, const ChapterLayout& l, int column, int row) {
        if (rng.bounded(3) == 0)
            return 0;
        const qint64 largest = std::min<qint64>(CellLimits::largestStored(l, column, row).value_or(9), 5000000);
        return rng.bounded(largest) + 1;
    }

    // Made-up values for every cell the table keeps, written with plain statements.
    void fill(const ChapterLayout& l, qint64 idid, int year, quint32 seed) {
        QRandomGenerator rng(seed);
        Database::Transaction tx(*db);
        for (int r = 0; r < l.rows.size(); ++r) {
            RowValues row;
            for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, year)) {
                if (cell.kind == CellKind::Text)
                    row << qMakePair(
                        cell.field,
                        QVariant(rng.bounded(3) == 0 ? QString() : QStringLiteral("t%1").arg(rng.bounded(1000))));
                else
                    row << qMakePair(cell.field, QVariant(number(rng, l, cell.column, r)));
            }
            if (l.yearly)
                db->update(l.table, row, "IDID = ? AND ANUL = ?", {idid, year});
            else
                db->update(l.table, row, "IDID = ? AND RAND = ?", {idid, r + 1});
        }
        tx.commit();
    }

    // The same made-up values, in memory.
    static ChapterValues made(const ChapterLayout& l, int year, quint32 seed) {
        QRandomGenerator rng(seed);
        ChapterValues v(l, year);
        for (int r = 0; r < l.rows.size(); ++r) {
            for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, year)) {
                if (cell.kind == CellKind::Text)
                    v.setTextAt(r, cell.column,
                                rng.bounded(3) == 0 ? QString() : QStringLiteral("t%1").arg(rng.bounded(1000)));
                else
                    v.setNumberAt(r, cell.column, number(rng, l, cell.column, r));
            }
        }
        return v;
    }

    // Every position, in their order, filled for the years with seeds of their own.
    void fillAll(const ChapterLayout& l, const QList<int>& years) {
        quint32 seed = 1;
        for (const Place& p : places) {
            for (int y : years)
                fill(l, p.idid, y, seed++);
        }
    }
};
