#include "editor/BulkRecalc.h"

#include "store/Database.h"

#include <QHash>
#include <QSet>
#include <array>

namespace {

constexpr int Rows = 18;

// Chapter 2a rows of one position, index k - 1 for row k.
struct Land {
    std::array<qint64, Rows> tot{}, loc{}, alte{}, intra{}, extra{};
    bool hasParcels = false;
};

// Land-use category of a parcel -> chapter 2a row.
int rowOfCategory(qint64 categ) {
    static constexpr std::array<int, 11> rows{1, 2, 3, 4, 7, 9, 11, 13, 14, 15, 16};
    return categ >= 1 && categ <= 11 ? rows[static_cast<size_t>(categ - 1)] : 0;
}

QString cap2aColumns() {
    QStringList cols;
    for (int k = 1; k <= Rows; ++k) {
        for (const char* p : {"TOT", "LOC", "ALTE", "INTRA", "EXTRA"})
            cols << QString::fromLatin1(p) + QString::number(k);
    }
    return cols.join(QStringLiteral(", "));
}

// The stored row with the rows that follow the parcels emptied: ALTE and the "din care" rows
// 05, 06, 08 and 12 keep their values, and a row's total starts at its land in other
// localities, to which its parcels add.
Land fromStored(const Cursor& c) {
    Land l;
    for (int k = 1; k <= Rows; ++k) {
        const int i = k - 1;
        const QString n = QString::number(k);
        l.alte[i] = c.integer(QStringLiteral("ALTE") + n);
        l.tot[i] = l.alte[i];
        if (k == 5 || k == 6 || k == 8 || k == 12) {
            l.tot[i] = c.integer(QStringLiteral("TOT") + n);
            l.loc[i] = c.integer(QStringLiteral("LOC") + n);
            l.intra[i] = c.integer(QStringLiteral("INTRA") + n);
            l.extra[i] = c.integer(QStringLiteral("EXTRA") + n);
        }
    }
    return l;
}

void setRow(Land& l, int k, qint64 tot, qint64 loc, qint64 intra, qint64 extra) {
    const int i = k - 1;
    l.tot[i] = tot;
    l.loc[i] = loc;
    l.intra[i] = intra;
    l.extra[i] = extra;
}

// Sub-rows may not exceed the rows they belong to; the totals follow; forests (12) not above
// row 11.
void finish(Land& l) {
    if (l.hasParcels) {
        if (l.tot[4] + l.tot[5] > l.tot[3]) {
            setRow(l, 6, 0, 0, 0, 0);
            setRow(l, 5, l.tot[3], l.tot[3], 0, l.tot[3]);
        }
        if (l.tot[7] > l.tot[6])
            setRow(l, 8, l.tot[6], l.tot[6], 0, l.tot[6]);
    }
    for (auto* col : {&l.tot, &l.loc, &l.intra, &l.extra}) {
        auto& v = *col;
        v[9] = v[0] + v[1] + v[2] + v[3] + v[6] + v[8];
        v[16] = v[10] + v[12] + v[13] + v[14] + v[15];
        v[17] = v[9] + v[16];
    }
    if (l.tot[11] > l.tot[10])
        setRow(l, 12, l.tot[10], l.loc[10], l.intra[10], l.extra[10]);
}

QString cap2aUpdate() {
    QStringList sets;
    for (int k = 1; k <= Rows; ++k) {
        for (const char* p : {"TOT", "LOC", "INTRA", "EXTRA"})
            sets << QString::fromLatin1(p) + QString::number(k) + QStringLiteral("=?");
    }
    return QStringLiteral("UPDATE CAP2A SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE IDID=? AND ANUL=?");
}

} // namespace

void BulkRecalc::run(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                     const std::function<void()>& step) {
    if (idids.isEmpty() || (!chapters.cap2a && !chapters.cap3))
        return;
    const QSet<qint64> selected(idids.cbegin(), idids.cend());
    Database::Transaction transaction(db);

    // One read of the year's chapter 2a rows.
    QHash<qint64, Land> land;
    {
        Cursor c = db.query(QStringLiteral("SELECT IDID, %1 FROM CAP2A WHERE ANUL=? ORDER BY IDID").arg(cap2aColumns()),
                            {year});
        while (c.next()) {
            const qint64 idid = c.integer(QStringLiteral("IDID"));
            if (selected.contains(idid) && !land.contains(idid))
                land.insert(idid, fromStored(c));
        }
    }

    // One grouped read of the year's parcels: areas per category, and what is leased out (own
    // parcels with a lessee) and leased in (other positions' parcels whose lessee is this one).
    QHash<qint64, qint64> leasedOut;
    QHash<qint64, qint64> leasedIn;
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
            auto it = land.find(idid);
            const int k = rowOfCategory(c.integer(QStringLiteral("CATEG")));
            if (it == land.end() || k == 0)
                continue;
            Land& l = it.value();
            const int i = k - 1;
            l.hasParcels = true;
            setRow(l, k, l.tot[i] + si + se, l.loc[i] + si + se, l.intra[i] + si, l.extra[i] + se);
        }
    }

    const QString update2a = cap2aUpdate();
    const QString update3 =
        QStringLiteral("UPDATE CAP3 SET S1=?, S3=?, S10=?, S2=?+S4+S5+S6+S7+S8, S9=?+S11+S12+S13+S14+S15, "
                       "S17=?+?+S4+S5+S6+S7+S8-(?+S11+S12+S13+S14+S15) WHERE IDID=? AND ANUL=?");
    for (qint64 idid : idids) {
        auto it = land.find(idid);
        // A position without its chapter 2a row for the year has nothing to rebuild from.
        if (it == land.end()) {
            if (step)
                step();
            continue;
        }
        Land& l = it.value();
        finish(l);
        if (chapters.cap2a) {
            QVariantList params;
            params.reserve(Rows * 4 + 2);
            for (int i = 0; i < Rows; ++i)
                params << l.tot[i] << l.loc[i] << l.intra[i] << l.extra[i];
            params << idid << year;
            db.exec(update2a, params);
        }
        if (chapters.cap3) {
            const qint64 s1 = l.loc[9];
            const qint64 s3 = leasedIn.value(idid);
            const qint64 s10 = leasedOut.value(idid);
            db.exec(update3, {s1, s3, s10, s3, s10, s1, s3, s10, idid, year});
        }
        if (step)
            step();
    }
    transaction.commit();
}
