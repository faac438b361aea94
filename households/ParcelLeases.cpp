#include "households/ParcelLeases.h"

#include "app/SettingsKeys.h"
#include "store/Database.h"

namespace {

// "COALESCE(S3, 0) + ... + COALESCE(S8, 0)": a sum of chapter-3 rows, an empty cell counting 0.
QString rows(int first, int last) {
    QStringList terms;
    for (int n = first; n <= last; ++n)
        terms << QStringLiteral("COALESCE(S%1, 0)").arg(n);
    return terms.join(QStringLiteral(" + "));
}

} // namespace

bool ParcelLeases::automatic() {
    return SettingsKeys::AutoArenda.read() != QLatin1String("NU");
}

// An empty sum (no parcel matches) stores 0, not an empty cell.
void ParcelLeases::RecalcLeaseGiven(Database& db, qint64 idid, int year) {
    db.exec("UPDATE CAP3 SET S10 = (SELECT COALESCE(SUM(COALESCE(SUPIN, 0) + COALESCE(SUPEX, 0)), 0) FROM CAP2B "
            "WHERE IDID = ? AND ANUL = ? AND IDCINEL >= 0) WHERE IDID = ? AND ANUL = ?",
            {idid, year, idid, year});
    RecalcCap3Totals(db, idid, year);
}

void ParcelLeases::RecalcLeaseReceived(Database& db, qint64 idid, int year) {
    db.exec("UPDATE CAP3 SET S3 = (SELECT COALESCE(SUM(COALESCE(SUPIN, 0) + COALESCE(SUPEX, 0)), 0) FROM CAP2B "
            "WHERE ANUL = ? AND IDCINEL = ?) WHERE IDID = ? AND ANUL = ?",
            {year, idid, idid, year});
    RecalcCap3Totals(db, idid, year);
}

void ParcelLeases::RecalcCap3Totals(Database& db, qint64 idid, int year) {
    static const QString sql = QStringLiteral("UPDATE CAP3 SET S2 = %1, S9 = %2, S17 = COALESCE(S1, 0) + (%1) - (%2) "
                                              "WHERE IDID = ? AND ANUL = ?")
                                   .arg(rows(3, 8), rows(10, 15));
    db.exec(sql, {idid, year});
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
