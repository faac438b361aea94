#include "editor/BulkRecalc.h"

#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "store/Database.h"

#include <QHash>
#include <QSet>

namespace {

const ChapterLayout* fromParcels() {
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (!l.parcels.categoryRows.isEmpty())
            return &l;
    }
    return nullptr;
}

const ChapterLayout* followingLeases() {
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (l.leases.received > 0)
            return &l;
    }
    return nullptr;
}

// The rows of the year for the selected positions, by position.
QHash<qint64, ChapterValues> loadSelected(Database& db, int year, const ChapterLayout& l,
                                          const QSet<qint64>& selected) {
    QHash<qint64, ChapterValues> rows;
    for (auto& [idid, values] : ChapterStore::loadYear(db, year, l)) {
        if (selected.contains(idid) && !rows.contains(idid))
            rows.insert(idid, std::move(values));
    }
    return rows;
}

// The stored row with the rows that follow the parcels emptied: the other localities' land and
// the "din care" rows keep their values, and a row's total starts at its land in other
// localities, to which its parcels add.
void clearParcelRows(ChapterValues& v) {
    const ChapterLayout& l = v.layout();
    const ParcelLand& p = l.parcels;
    const int total = l.valueColumn(p.total), locality = l.valueColumn(p.locality), other = l.valueColumn(p.other),
              inside = l.valueColumn(p.inside), outside = l.valueColumn(p.outside);
    for (int r = 0; r < l.rows.size(); ++r) {
        if (!l.rows.at(r).computed && !p.categoryRows.contains(r + 1))
            continue;
        v.setNumberAt(r, total, v.numberAt(r, other));
        for (int c : {locality, inside, outside})
            v.setNumberAt(r, c, 0);
    }
}

} // namespace

BulkRecalc::Rebuilt BulkRecalc::compute(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                                        const std::function<void()>& step, const Stored* stored) {
    Rebuilt out;
    if (idids.isEmpty())
        return out;
    const ChapterLayout& land = *fromParcels();
    const ChapterLayout& leases = *followingLeases();
    const ParcelLand& p = land.parcels;
    const int total = land.valueColumn(p.total), locality = land.valueColumn(p.locality),
              inside = land.valueColumn(p.inside), outside = land.valueColumn(p.outside);
    const QSet<qint64> selected(idids.cbegin(), idids.cend());

    // One read of the year's rows of each chapter.
    QHash<qint64, ChapterValues>& rebuilt = out.land;
    rebuilt = stored ? stored->land : loadSelected(db, year, land, selected);
    out.storedLand = rebuilt;
    for (ChapterValues& v : rebuilt)
        clearParcelRows(v);
    QHash<qint64, ChapterValues> use;
    if (chapters.cap3)
        use = stored ? stored->use : loadSelected(db, year, leases, selected);

    // One grouped read of the year's parcels: areas per category, and what is leased out (own
    // parcels with a lessee) and leased in (other positions' parcels whose lessee is this one).
    QHash<qint64, qint64> leasedOut;
    QHash<qint64, qint64> leasedIn;
    QSet<qint64>& withParcels = out.withParcels;
    {
        Cursor c = db.query(QStringLiteral("SELECT IDID, CATEG, IDCINEL, SUM(SUPIN) AS SI, SUM(SUPEX) AS SE "
                                           "FROM CAP2B WHERE ANUL=? GROUP BY IDID, CATEG, IDCINEL"),
                            {year});
        while (c.next()) {
            const qint64 idid = c.integer(QStringLiteral("IDID"));
            const qint64 lessee = c.isNull(QStringLiteral("IDCINEL")) ? -1 : c.integer(QStringLiteral("IDCINEL"));
            const qint64 si = c.integer(QStringLiteral("SI"));
            const qint64 se = c.integer(QStringLiteral("SE"));
            if (lessee >= 0) {
                leasedOut[idid] += si + se;
                if (lessee != idid)
                    leasedIn[lessee] += si + se;
            }
            auto it = rebuilt.find(idid);
            const qint64 categ = c.integer(QStringLiteral("CATEG"));
            if (it == rebuilt.end() || categ < 1 || categ > p.categoryRows.size())
                continue;
            ChapterValues& v = it.value();
            const int r = p.categoryRows.at(categ - 1) - 1;
            withParcels.insert(idid);
            v.setNumberAt(r, total, v.numberAt(r, total) + si + se);
            v.setNumberAt(r, locality, v.numberAt(r, locality) + si + se);
            v.setNumberAt(r, inside, v.numberAt(r, inside) + si);
            v.setNumberAt(r, outside, v.numberAt(r, outside) + se);
        }
    }

    const QList<ChapterCell> copied = leases.copiedCells();
    for (qint64 idid : idids) {
        auto it = rebuilt.find(idid);
        // A position without its land row for the year has nothing to rebuild from.
        if (it != rebuilt.end()) {
            ChapterValues& v = it.value();
            ChapterRules::rebuild(v, withParcels.contains(idid));
            auto u = use.find(idid);
            if (u != use.end()) {
                ChapterValues lease = u.value();
                out.storedUse.insert(idid, lease);
                lease.setNumberAt(leases.leases.received - 1, leases.valueColumn(leases.leases.column),
                                  leasedIn.value(idid));
                lease.setNumberAt(leases.leases.given - 1, leases.valueColumn(leases.leases.column),
                                  leasedOut.value(idid));
                ChapterRules::apply(lease, {}, ChapterRules::contextOf(v, copied));
                out.use.insert(idid, std::move(lease));
            }
        }
        if (step)
            step();
    }
    return out;
}

void BulkRecalc::run(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                     const std::function<void()>& step) {
    if (idids.isEmpty() || (!chapters.cap2a && !chapters.cap3))
        return;
    Database::Transaction transaction(db);
    const Rebuilt r = compute(db, idids, year, chapters, step);

    // Only the rows that change are written back.
    QList<QPair<qint64, ChapterValues>> landRows;
    QList<QPair<qint64, ChapterValues>> useRows;
    for (qint64 idid : idids) {
        const auto land = r.land.constFind(idid);
        if (land == r.land.cend())
            continue;
        if (chapters.cap2a && !(land.value() == r.storedLand.value(idid, land.value())))
            landRows << qMakePair(idid, land.value());
        const auto use = r.use.constFind(idid);
        if (use != r.use.cend() && !(use.value() == r.storedUse.value(idid, use.value())))
            useRows << qMakePair(idid, use.value());
    }
    ChapterStore::updateMany(db, *fromParcels(), landRows);
    ChapterStore::updateMany(db, *followingLeases(), useRows);
    transaction.commit();
}
