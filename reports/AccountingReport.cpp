#include "reports/AccountingReport.h"

#include "reports/ReportRows.h"
#include "reports/RollNumber.h"
#include "store/Database.h"

#include <algorithm>

const QString AccountingReport::Stage = QStringLiteral("Creez Raportul...");

namespace {

using V = AccountingReport::Variant;
constexpr int kSteps = 4;

bool hasLand(V v) {
    return v != V::Buildings;
}
bool hasBuildings(V v) {
    return v != V::Land;
}

// The land groups: the report's marker number and the chapter 2a rows summed into it.
struct LandGroup {
    int marker;
    QList<int> rows;
};
const QList<LandGroup>& landGroups() {
    static const QList<LandGroup> groups{{1, {1, 9}}, {2, {2}},   {3, {3}},   {5, {4}},   {8, {7}},  {11, {11}},
                                         {12, {12}},  {13, {13}}, {14, {14}}, {16, {16}}, {15, {15}}};
    return groups;
}

// The building cells in the report's order: marker number, chapter 11 row, divisor (1: whole number).
// The year of each house is kept under the even-looking number and its material under the next,
// the reverse of the chapter's own rows.
struct BuildingCell {
    int marker;
    int row;
    int divisor;
};
const QList<BuildingCell>& buildingCells() {
    static const QList<BuildingCell> cells{{1, 1, 100},   {3, 2, 1},     {2, 3, 1},     {4, 4, 100},
                                           {6, 5, 1},     {5, 6, 1},     {7, 7, 100},   {9, 8, 1},
                                           {8, 9, 1},     {10, 10, 100}, {12, 11, 1},   {11, 12, 1},
                                           {19, 19, 100}, {13, 13, 100}, {15, 15, 100}, {18, 18, 100}};
    return cells;
}

QString trimmedRight(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

QString address(const Cursor& c, const QString& block) {
    const auto part = [&](const char* field) { return trimmedRight(c.text(QLatin1String(field) + block)); };
    return QStringLiteral("str.") + part("STRADA") + QStringLiteral(" nr.") + part("NR") + QStringLiteral(" bl.") +
           part("BLOC") + QStringLiteral(" sc.") + part("SCARA") + QStringLiteral(" et.") + part("ETAJ") +
           QStringLiteral(" ap.") + part("APART");
}

void step(const ListWorkbook::Progress& progress, int done) {
    if (progress)
        progress(AccountingReport::Stage, done, kSteps);
}

} // namespace

QString AccountingReport::title(Variant variant) {
    switch (variant) {
    case V::Cumulated:
        return QStringLiteral("Raport Contabilitate");
    case V::Land:
        return QStringLiteral("Raport Terenuri");
    case V::Buildings:
        break;
    }
    return QStringLiteral("Raport Constructii");
}

const QStringList& AccountingReport::columns(Variant variant) {
    static const QStringList cumulated = [] {
        QStringList l{"LOCALIT", "ROL", "NUMEP", "CNP"};
        for (const LandGroup& g : landGroups())
            l << QStringLiteral("INTRA%1").arg(g.marker) << QStringLiteral("EXTRA%1").arg(g.marker);
        for (const BuildingCell& b : buildingCells())
            l << QStringLiteral("S%1").arg(b.marker);
        return l;
    }();
    static const QStringList land = [] {
        QStringList l{"VOLUM", "POZ", "TIPRA", "ROL", "NUMEP", "CNP", "LOCALIT", "ADRESA", "DOMICILIUL"};
        for (const LandGroup& g : landGroups())
            l << QStringLiteral("INTRA%1").arg(g.marker) << QStringLiteral("EXTRA%1").arg(g.marker);
        return l;
    }();
    static const QStringList buildings = [] {
        QStringList l{"VOLUM", "POZ", "TIPRA", "ROL", "NUMEP", "CNP", "LOCALIT", "ADRESA", "DOMICILIUL"};
        for (const BuildingCell& b : buildingCells())
            l << QStringLiteral("S%1").arg(b.marker);
        return l;
    }();
    switch (variant) {
    case V::Cumulated:
        return cumulated;
    case V::Land:
        return land;
    case V::Buildings:
        break;
    }
    return buildings;
}

QString AccountingReport::sql(Variant variant) {
    QString sql = QStringLiteral(
        "SELECT I.IDID, V.VOLUM, I.POZ, V.TIPRA, V.LOCALIT, I.ROL, I.NUME1, I.CNP1, I.NUME3, I.NUME4, I.CUIR, "
        "I.STRADA1, I.NR1, I.BLOC1, I.SCARA1, I.ETAJ1, I.APART1, "
        "I.LOC2, I.STRADA2, I.NR2, I.BLOC2, I.SCARA2, I.ETAJ2, I.APART2, "
        "I.STRADA3, I.NR3, I.BLOC3, I.SCARA3, I.ETAJ3, I.APART3, "
        "I.LOC4, I.STRADA4, I.NR4, I.BLOC4, I.SCARA4, I.ETAJ4, I.APART4");
    if (hasLand(variant)) {
        for (const LandGroup& g : landGroups())
            for (int r : g.rows)
                sql += QStringLiteral(", T.INTRA%1, T.EXTRA%1").arg(r);
    }
    if (hasBuildings(variant)) {
        for (const BuildingCell& b : buildingCells())
            sql += QStringLiteral(", C.S%1").arg(b.row);
    }
    sql += QStringLiteral(" FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL");
    // A position without the year's chapter row is not listed.
    if (hasLand(variant))
        sql += QStringLiteral(" JOIN CAP2A T ON T.IDID = I.IDID AND T.ANUL = ?");
    if (hasBuildings(variant))
        sql += QStringLiteral(" JOIN CAP11 C ON C.IDID = I.IDID AND C.ANUL = ?");
    sql += QStringLiteral(" WHERE COALESCE(I.ANULAT, '') <> 'DA' AND V.TIPRA BETWEEN 1 AND 4 ORDER BY I.IDID");
    return sql;
}

QVariantList AccountingReport::params(Variant variant, int year) {
    QVariantList p;
    if (hasLand(variant))
        p << year;
    if (hasBuildings(variant))
        p << year;
    return p;
}

QList<QVariantList> AccountingReport::rows(Database& db, Variant variant, int year,
                                           const ListWorkbook::Progress& progress) {
    step(progress, 0);
    Cursor c = db.query(sql(variant), params(variant, year));
    step(progress, 1);
    const QString empty = QStringLiteral("str. nr. bl. sc. et. ap.");
    QList<QVariantList> list;
    while (c.next()) {
        const qint64 tipra = c.integer("TIPRA");
        const bool person = tipra < 3;
        const QString name = c.text(person ? "NUME1" : tipra == 3 ? "NUME3" : "NUME4");
        const QString code = c.text(person ? "CNP1" : "CUIR");
        QVariantList row;
        if (variant == V::Cumulated) {
            row << c.text("LOCALIT") << c.text("ROL") << name << code;
        } else {
            QString where = address(c, person ? QStringLiteral("1") : QStringLiteral("3"));
            const QString homeBlock = person ? QStringLiteral("2") : QStringLiteral("4");
            QString home = QStringLiteral("loc.") + trimmedRight(c.text(QStringLiteral("LOC") + homeBlock)) +
                           QLatin1Char(' ') + address(c, homeBlock);
            if (where == empty)
                where.clear();
            if (home == QStringLiteral("loc. ") + empty)
                home.clear();
            row << c.integer("VOLUM") << c.integer("POZ") << tipra << c.text("ROL") << name << code << c.text("LOCALIT")
                << where << home;
        }
        if (hasLand(variant)) {
            for (const LandGroup& g : landGroups()) {
                qint64 in = 0;
                qint64 out = 0;
                for (int r : g.rows) {
                    in += c.integer(QStringLiteral("INTRA%1").arg(r));
                    out += c.integer(QStringLiteral("EXTRA%1").arg(r));
                }
                row << double(in) / 10000.0 << double(out) / 10000.0;
            }
        }
        if (hasBuildings(variant)) {
            for (const BuildingCell& b : buildingCells()) {
                const qint64 v = c.integer(QStringLiteral("S%1").arg(b.row));
                row << (b.divisor == 1 ? QVariant(v) : QVariant(double(v) / b.divisor));
            }
        }
        list << row;
    }
    step(progress, 2);
    const int localit = variant == V::Cumulated ? 0 : 6;
    const int roll = variant == V::Cumulated ? 1 : 3;
    const int name = variant == V::Cumulated ? 2 : 4;
    const bool byName = variant == V::Cumulated;
    std::stable_sort(list.begin(), list.end(), [&](const QVariantList& a, const QVariantList& b) {
        const int byPlace = QString::compare(a.at(localit).toString(), b.at(localit).toString());
        if (byPlace != 0)
            return byPlace < 0;
        const RollNumber ra = RollNumber::of(a.at(roll).toString());
        const RollNumber rb = RollNumber::of(b.at(roll).toString());
        if (ra < rb || rb < ra)
            return ra < rb;
        return byName && QString::compare(a.at(name).toString(), b.at(name).toString()) < 0;
    });
    step(progress, 3);
    return list;
}

CommandOutcome AccountingReport::WriteAccountingReport(Database& db, Variant variant, int year, const QString& target,
                                                       bool open, const ListWorkbook::Progress& progress) {
    ListReportRows records(columns(variant), rows(db, variant, year, progress));
    const QString stem = variant == V::Cumulated ? QStringLiteral("Contab")
                         : variant == V::Land    ? QStringLiteral("CCT")
                                                 : QStringLiteral("CCC");
    const CommandOutcome outcome =
        ListWorkbook::write(stem, ListWorkbook::Place::FreshInTemp, title(variant), {}, records, target, open);
    step(progress, kSteps);
    return outcome;
}
