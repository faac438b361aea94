#include "households/ParcelLeases.h"

#include "app/SettingsKeys.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "store/Database.h"

namespace {

const ChapterLayout* followingLeases() {
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (l.leases.received > 0)
            return &l;
    }
    return nullptr;
}

// Chapter 3's row of the position, locked until the caller's commit before anything is read for it:
// another workstation's parcel leased to the same position then waits, and reads this one's.
void lock(Database& db, qint64 idid, int year) {
    ChapterStore::lock(db, idid, year, *followingLeases());
}

// The position's chapter with the lease row `row` (0: none) set to `area`, recomputed and written;
// a position without its row for the year is left without it.
void recompute(Database& db, qint64 idid, int year, int row, qint64 area) {
    const ChapterLayout& l = *followingLeases();
    if (!ChapterStore::exists(db, idid, year, l))
        return;
    ChapterValues v = ChapterStore::load(db, idid, year, l);
    if (row > 0)
        v.setNumberAt(row - 1, l.valueColumn(l.leases.column), area);
    ChapterRules::apply(v);
    ChapterStore::save(db, idid, v);
}

} // namespace

bool ParcelLeases::automatic() {
    return SettingsKeys::AutoArenda.read() != QLatin1String("NU");
}

void ParcelLeases::RecalcLeaseGiven(Database& db, qint64 idid, int year) {
    lock(db, idid, year);
    const qint64 area = db.scalar("SELECT COALESCE(SUM(COALESCE(SUPIN, 0) + COALESCE(SUPEX, 0)), 0) FROM CAP2B "
                                  "WHERE IDID = ? AND ANUL = ? AND IDCINEL >= 0",
                                  {idid, year})
                            .toLongLong();
    recompute(db, idid, year, followingLeases()->leases.given, area);
}

void ParcelLeases::RecalcLeaseReceived(Database& db, qint64 idid, int year) {
    lock(db, idid, year);
    const qint64 area = db.scalar("SELECT COALESCE(SUM(COALESCE(SUPIN, 0) + COALESCE(SUPEX, 0)), 0) FROM CAP2B "
                                  "WHERE ANUL = ? AND IDCINEL = ?",
                                  {year, idid})
                            .toLongLong();
    recompute(db, idid, year, followingLeases()->leases.received, area);
}

void ParcelLeases::RecalcCap3Totals(Database& db, qint64 idid, int year) {
    lock(db, idid, year);
    recompute(db, idid, year, 0, 0);
}

void ParcelLeases::follow(Database& db, qint64 owner, int year, qint64 oldLessee, qint64 newLessee) {
    if (!automatic() || (oldLessee < 0 && newLessee < 0))
        return;
    RecalcLeaseGiven(db, owner, year);
    if (oldLessee >= 0)
        RecalcLeaseReceived(db, oldLessee, year);
    if (newLessee >= 0 && newLessee != oldLessee)
        RecalcLeaseReceived(db, newLessee, year);
}
