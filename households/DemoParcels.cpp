#include "households/DemoParcels.h"

#include "editor/BulkRecalc.h"
#include "households/ParcelRules.h"
#include "households/Parcels.h"
#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QStringList kTarlas = {"LUNCA",    "DEALUL VIEI", "LA CRUCE",   "VALEA SECA",   "PADUREA MICA",
                             "SUB DEAL", "CAMPUL MARE", "LA FANTANA", "IMASUL VECHI", "PISCUL MORII"};
const QStringList kActs = {"TITLU DE PROPRIETATE",     "TITLU DE PROPRIETATE",       "TITLU DE PROPRIETATE",
                           "CERTIFICAT DE MOSTENITOR", "CONTRACT VANZARE-CUMPARARE", "ORDIN AL PREFECTULUI"};
const QStringList kBorders = {"DRUM DE EXPLOATARE", "DE 412",       "CANAL DESECARE",
                              "PADUREA OCOLULUI",   "PARAUL MORII", "DRUM JUDETEAN"};

struct Owner {
    qint64 idid;
    QString village;
    int tipra;
};

// Categories as a village has them: mostly arable land, then pasture and hay, some vineyards and
// orchards; the house and garden inside the village.
int category(QRandomGenerator& r) {
    const int p = static_cast<int>(r.bounded(100));
    if (p < 52)
        return 1;
    if (p < 62)
        return 2;
    if (p < 70)
        return 3;
    if (p < 75)
        return 4;
    if (p < 80)
        return 5;
    if (p < 85)
        return 6;
    if (p < 88)
        return 7;
    return 9;
}

qint64 areaFor(int categ, QRandomGenerator& r, bool firm) {
    const auto between = [&](int low, int high) { return static_cast<qint64>(low + r.bounded(high - low)); };
    if (firm)
        return between(20000, 250000);
    switch (categ) {
    case 1:
        return between(2500, 30000);
    case 2:
    case 3:
        return between(1500, 15000);
    case 4:
    case 5:
        return between(500, 5000);
    case 6:
        return between(200, 1500);
    case 9:
        return between(250, 1200);
    default:
        return between(1000, 10000);
    }
}

} // namespace

DemoParcels::Summary DemoParcels::add(Database& db, quint32 seed) {
    QRandomGenerator r(seed ^ 0x2b2b2bu);
    const auto pick = [&](int bound) { return static_cast<int>(r.bounded(bound)); };
    const int year = RegisterPeriod::FirstYear;

    QList<Owner> owners;
    QHash<QString, QList<qint64>> byVillage; // who in a village may take a parcel in lease
    {
        Cursor c = db.query("SELECT I.IDID, V.LOCALIT, V.TIPRA FROM IDENTIFICARE I, VOLUME V "
                            "WHERE V.IDVOL = I.IDVOL ORDER BY I.IDID");
        while (c.next()) {
            const Owner o{c.integer("IDID"), c.text("LOCALIT").trimmed(), static_cast<int>(c.integer("TIPRA"))};
            owners << o;
            if (o.tipra == 1 || o.tipra == 3)
                byVillage[o.village] << o.idid;
        }
    }
    QHash<qint64, QString> heads; // for the neighbours: people of the same village
    {
        Cursor c = db.query("SELECT IDID, NUME, PRENUME FROM CAP1 WHERE ANUL = ? AND RAND = 1", {year});
        while (c.next())
            heads.insert(c.integer("IDID"), (c.text("NUME") + ' ' + c.text("PRENUME")).toUpper());
    }

    Summary summary;
    for (const Owner& o : std::as_const(owners)) {
        const bool firm = o.tipra >= 3;
        int count = firm ? 1 + pick(5) : (pick(100) < 75 ? 1 + pick(4) : 0);
        if (o.tipra == 2 || o.tipra == 4)
            count = std::min(count, 2);
        if (count == 0)
            continue;
        const QStringList members = Parcels::memberHolders(db, o.idid, year);
        const QList<qint64>& village = byVillage[o.village];
        // One deed usually covers all of a household's parcels.
        const QString act = kActs.at(pick(static_cast<int>(kActs.size())));
        const QString nrAct = QStringLiteral("%1/%2").arg(100 + pick(9000)).arg(1991 + pick(19));
        const QDate date(1991 + pick(19), 1 + pick(12), 1 + pick(28));
        QList<int> used;
        for (int n = 1; n <= count; ++n) {
            ParcelInput in;
            in.rand = QString::number(n);
            in.act = act;
            in.nrAct = nrAct;
            in.dataElib = date;
            in.titulari = members.mid(0, members.size() > 1 && pick(3) == 0 ? 2 : 1);
            in.categ = firm ? (pick(4) == 0 ? 2 : 1) : category(r);
            in.intravilan = in.categ == 6 || in.categ == 9;
            in.tarla =
                in.intravilan ? QStringLiteral("VATRA SATULUI") : kTarlas.at(pick(static_cast<int>(kTarlas.size())));
            in.nrTarla = QString::number(1 + pick(120));
            in.nrParc = QStringLiteral("%1/%2").arg(1 + pick(400)).arg(1 + pick(40));
            if (pick(3) > 0)
                in.nrCad = QString::number(30000 + pick(60000));
            in.blocF = QString::number(1 + pick(60));
            const auto neighbour = [&] {
                if (village.isEmpty() || pick(3) == 0)
                    return kBorders.at(pick(static_cast<int>(kBorders.size())));
                return heads.value(village.at(pick(static_cast<int>(village.size()))), kBorders.first());
            };
            in.vecN = neighbour();
            in.vecS = neighbour();
            in.vecE = neighbour();
            in.vecV = neighbour();
            const qint64 area = areaFor(in.categ, r, firm);
            in.mp = area; // typed as square metres; the dialog adds its three fields the same way
            if (!in.intravilan && area >= 5000 && village.size() > 1 && pick(100) < 12) {
                const qint64 lessee = village.at(pick(static_cast<int>(village.size())));
                if (lessee != o.idid) {
                    in.lessee = lessee;
                    ++summary.leased;
                }
            }
            ParcelDialogState state{true, o.idid, year, 0, used};
            const RuleResult checked = ParcelRules::check(in, state);
            if (!checked.ok)
                throw DbError(QStringLiteral("Parcela respinsa: %1").arg(checked.message.text));
            Parcels::insertParcel(db, o.idid, year, in);
            used << n;
            ++summary.parcels;
        }
    }

    // The parcels are the same in every year of the period.
    const QString cols2b = Schema::Cap2bColumns;
    const QString colsTit = QStringLiteral("IDID, ANUL, RAND, TITULAR");
    for (int later : RegisterPeriod::years()) {
        if (later == year)
            continue;
        for (const auto& [table, cols] :
             {std::pair{QStringLiteral("CAP2B"), cols2b}, std::pair{QStringLiteral("CAP2BTITULARI"), colsTit}}) {
            const QString values = QString(cols).replace(QStringLiteral("ANUL"), QStringLiteral("?"));
            db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ANUL = ?").arg(table, cols, values),
                    {later, year});
        }
    }

    // Chapters 2a and 3 follow the parcels: rebuilt for the first year for every position (the
    // chapters were filled before the parcels existed, so a position without parcels has category
    // and lease rows to clear too), then copied to the other years, whose parcels are the same.
    QList<qint64> positions;
    {
        Cursor c = db.query("SELECT IDID FROM IDENTIFICARE ORDER BY IDID");
        while (c.next())
            positions << c.integer("IDID");
    }
    BulkRecalc::run(db, positions, year, BulkRecalc::Chapters{});
    for (const QString& table : {QStringLiteral("CAP2A"), QStringLiteral("CAP3")}) {
        QStringList columns = db.columnNames(table);
        columns.removeAll(QStringLiteral("IDID"));
        columns.removeAll(QStringLiteral("ANUL"));
        const QString list = columns.join(QStringLiteral(", "));
        db.exec(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %2 FROM %1 F WHERE F.IDID = %1.IDID AND F.ANUL = ?) "
                               "WHERE ANUL <> ?")
                    .arg(table, list),
                {year, year});
    }
    return summary;
}
