#include "reports/AccountingReport.h"

#include "reports/ReportRows.h"
#include "reports/RollNumber.h"
#include "store/Database.h"
#include "store/RowReader.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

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

// The parts of an address block, in the order the address is written.
const QStringList& addressParts() {
    static const QStringList parts{"STRADA", "NR", "BLOC", "SCARA", "ETAJ", "APART"};
    return parts;
}

// "str." + street + " nr." + number + … + " ap." + flat, from the six parts starting at `at`.
QString address(const RowReader& c, int at) {
    static const QStringList labels{"str.", " nr.", " bl.", " sc.", " et.", " ap."};
    QString text;
    for (int i = 0; i < labels.size(); ++i)
        text += labels.at(i) + trimmedRight(c.text(at + i));
    return text;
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
    // The name, the code and the blocks are those of the register type; the engine picks them, so
    // the rows come as the report shows them, one column per cell.
    QString sql =
        QStringLiteral("SELECT V.VOLUM, I.POZ, V.TIPRA, V.LOCALIT, I.ROL, "
                       "CASE WHEN V.TIPRA < 3 THEN I.NUME1 WHEN V.TIPRA = 3 THEN I.NUME3 ELSE I.NUME4 END AS NUMEP, "
                       "CASE WHEN V.TIPRA < 3 THEN I.CNP1 ELSE I.CUIR END AS CNP");
    if (variant != V::Cumulated) {
        for (const QString& part : addressParts())
            sql += QStringLiteral(", CASE WHEN V.TIPRA < 3 THEN I.%1%2 ELSE I.%1%3 END AS %1").arg(part, "1", "3");
        sql += QStringLiteral(", CASE WHEN V.TIPRA < 3 THEN I.LOC2 ELSE I.LOC4 END AS LOCD");
        for (const QString& part : addressParts())
            sql += QStringLiteral(", CASE WHEN V.TIPRA < 3 THEN I.%1%2 ELSE I.%1%3 END AS %1D").arg(part, "2", "4");
    }
    if (hasLand(variant)) {
        for (const LandGroup& g : landGroups()) {
            for (const char* side : {"INTRA", "EXTRA"}) {
                QStringList terms;
                for (int r : g.rows)
                    terms << QStringLiteral("COALESCE(T.%1%2, 0)").arg(side).arg(r);
                sql += QStringLiteral(", %1 AS %2%3")
                           .arg(terms.join(QStringLiteral(" + ")), QLatin1String(side))
                           .arg(g.marker);
            }
        }
    }
    if (hasBuildings(variant)) {
        for (const BuildingCell& b : buildingCells())
            sql += QStringLiteral(", C.S%1 AS S%2").arg(b.row).arg(b.marker);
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

namespace {

// One listed position: its leading columns as the report shows them, and its cells as stored
// (whole numbers), turned into the report's units only as the workbook asks for them. Twenty
// thousand rows of forty cells stay small this way.
struct Record {
    QString localit;
    int place = 0; // the locality's rank among the listed ones
    RollNumber roll;
    QString name;
    std::array<QVariant, 9> head;
    qsizetype cellsAt = 0; // where its cells start among all records' cells
};

// The records in the report's order, with what the workbook asks of each.
class AccountingRows : public ReportRows {
public:
    AccountingRows(Database& db, V variant, int year, const ListWorkbook::Progress& progress);
    QStringList columns() const override { return AccountingReport::columns(m_variant); }
    bool next() override { return ++m_at < qsizetype(m_records.size()); }
    QVariant value(int column) const override {
        if (m_at < 0 || m_at >= qsizetype(m_records.size()) || column < 0)
            return {};
        const Record& r = m_records[m_order[size_t(m_at)]];
        if (column < m_heads)
            return r.head[size_t(column)];
        const int cell = column - m_heads;
        if (cell < m_landCells)
            return double(m_cells[size_t(r.cellsAt + cell)]) / 10000.0;
        if (cell - m_landCells >= m_buildingCount)
            return {};
        const qint64 v = m_cells[size_t(r.cellsAt + cell)];
        const int divisor = buildingCells().at(cell - m_landCells).divisor;
        return divisor == 1 ? QVariant(v) : QVariant(double(v) / divisor);
    }
    qsizetype count() const { return qsizetype(m_records.size()); }

private:
    V m_variant;
    int m_heads;
    int m_landCells;
    int m_buildingCount;
    std::vector<Record> m_records;
    std::vector<size_t> m_order; // the records in the report's order
    std::vector<qint64> m_cells;
    qsizetype m_at = -1;
};

AccountingRows::AccountingRows(Database& db, V variant, int year, const ListWorkbook::Progress& progress)
    : m_variant(variant), m_heads(variant == V::Cumulated ? 4 : 9),
      m_landCells(hasLand(variant) ? int(landGroups().size()) * 2 : 0),
      m_buildingCount(hasBuildings(variant) ? int(buildingCells().size()) : 0) {
    step(progress, 0);
    RowReader c(db, AccountingReport::sql(variant), AccountingReport::params(variant, year));
    step(progress, 1);
    const QString empty = QStringLiteral("str. nr. bl. sc. et. ap.");
    const QString emptyHome = QStringLiteral("loc. ") + empty;
    // Result columns: volume, position, type, locality, roll, name, code (0-6), then for the land and
    // buildings variants the address (7-12), the domicile's locality and address (13-19), then the cells.
    const int first = variant == V::Cumulated ? 7 : 20;
    const int cellCount = m_landCells + m_buildingCount;
    while (c.next()) {
        Record& r = m_records.emplace_back();
        r.localit = c.text(3);
        const QString rol = c.text(4);
        r.roll = RollNumber::of(rol);
        r.name = c.text(5);
        if (variant == V::Cumulated) {
            r.head = {r.localit, rol, r.name, c.text(6)};
        } else {
            QString where = address(c, 7);
            QString home = QStringLiteral("loc.") + trimmedRight(c.text(13)) + QLatin1Char(' ') + address(c, 14);
            if (where == empty)
                where.clear();
            if (home == emptyHome)
                home.clear();
            r.head = {c.integer(0), c.integer(1), c.integer(2), rol, r.name, c.text(6), r.localit, where, home};
        }
        r.cellsAt = qsizetype(m_cells.size());
        for (int i = 0; i < cellCount; ++i)
            m_cells.push_back(c.integer(first + i));
    }
    step(progress, 2);
    // The localities are few: each is ranked once, so the sort compares numbers, not names.
    QStringList places;
    for (const Record& r : m_records)
        places << r.localit;
    places.removeDuplicates();
    std::sort(places.begin(), places.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    QHash<QString, int> rank;
    for (int i = 0; i < places.size(); ++i)
        rank.insert(places.at(i), i);
    for (Record& r : m_records)
        r.place = rank.value(r.localit);
    const bool byName = variant == V::Cumulated;
    // The records stay where they are; only their order is sorted.
    m_order.resize(m_records.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t i, size_t j) {
        const Record& a = m_records[i];
        const Record& b = m_records[j];
        if (a.place != b.place)
            return a.place < b.place;
        if (a.roll < b.roll || b.roll < a.roll)
            return a.roll < b.roll;
        return byName && QString::compare(a.name, b.name) < 0;
    });
    step(progress, 3);
}

} // namespace

QList<QVariantList> AccountingReport::rows(Database& db, Variant variant, int year,
                                           const ListWorkbook::Progress& progress) {
    AccountingRows records(db, variant, year, progress);
    const int width = int(columns(variant).size());
    QList<QVariantList> list;
    list.reserve(records.count());
    while (records.next()) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row << records.value(i);
        list << std::move(row);
    }
    return list;
}

CommandOutcome AccountingReport::WriteAccountingReport(Database& db, Variant variant, int year, const QString& target,
                                                       bool open, const ListWorkbook::Progress& progress) {
    AccountingRows records(db, variant, year, progress);
    const QString stem = variant == V::Cumulated ? QStringLiteral("Contab")
                         : variant == V::Land    ? QStringLiteral("CCT")
                                                 : QStringLiteral("CCC");
    const CommandOutcome outcome =
        ListWorkbook::write(stem, ListWorkbook::Place::FreshInTemp, title(variant), {}, records, target, open);
    step(progress, kSteps);
    return outcome;
}
