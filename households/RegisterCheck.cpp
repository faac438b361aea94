#include "households/RegisterCheck.h"

#include "app/ActionLog.h"
#include "editor/BulkRecalc.h"
#include "editor/CellLimits.h"
#include "editor/CellRules.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "households/CnpCheck.h"
#include "households/ComposedName.h"
#include "households/ParcelLeases.h"
#include "store/Database.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

const QString kHeadCode = QStringLiteral("1");
const QString kDeceased = QStringLiteral("DA");
const QString kMembersChapter = QStringLiteral("1");

constexpr int OldestBuilding = 1000; // the first year a building's year may name
constexpr qint64 M2PerAr = 100;

struct Member {
    int rand = 0;
    bool living = true;
    bool head = false;
    QString name;
    QString cnp;
};

using PositionPtr = std::shared_ptr<const CheckPosition>;

QList<PositionPtr> selectPositions(Database& db, const CheckSelection& s) {
    QString sql = QStringLiteral("SELECT I.IDID, I.POZ, I.NUME1, I.CNP1, I.NUMER, I.CUIR, V.LOCALIT, V.TIPRA, V.VOLUM "
                                 "FROM IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL WHERE 1 = 1");
    QVariantList params;
    if (!s.localit.isEmpty()) {
        sql += QStringLiteral(" AND V.LOCALIT = ?");
        params << s.localit;
    }
    if (s.tipra > 0) {
        sql += QStringLiteral(" AND V.TIPRA = ?");
        params << s.tipra;
    }
    if (s.volum > 0) {
        sql += QStringLiteral(" AND V.VOLUM = ?");
        params << s.volum;
    }
    if (s.idid > 0) {
        sql += QStringLiteral(" AND I.IDID = ?");
        params << s.idid;
    }
    sql += QStringLiteral(" ORDER BY V.LOCALIT, V.TIPRA, V.VOLUM, I.POZ");
    QList<PositionPtr> list;
    Cursor c = db.query(sql, params);
    while (c.next()) {
        auto p = std::make_shared<CheckPosition>();
        p->idid = c.integer(QStringLiteral("IDID"));
        p->poz = c.integer(QStringLiteral("POZ"));
        p->localit = c.text(QStringLiteral("LOCALIT"));
        p->tipra = c.integer(QStringLiteral("TIPRA"));
        p->volum = c.integer(QStringLiteral("VOLUM"));
        // Legal entities keep their name and code in the representative's columns.
        const bool entity = p->tipra >= 3;
        p->name = c.text(entity ? QStringLiteral("NUMER") : QStringLiteral("NUME1")).trimmed();
        p->code = c.text(entity ? QStringLiteral("CUIR") : QStringLiteral("CNP1")).trimmed();
        list << p;
    }
    return list;
}

// How a page shows the stored number of a cell.
QString shown(const ChapterLayout& l, int column, int row, qint64 v) {
    switch (l.kindAt(column, row)) {
    case CellKind::AreaHa: {
        const QString sign = v < 0 ? QStringLiteral("-") : QString();
        const qint64 a = std::abs(v);
        return QStringLiteral("%1%2 ha %3 ari").arg(sign).arg(a / 10000).arg(double(a % 10000) / 100.0, 0, 'f', 2);
    }
    case CellKind::Hundredths:
        return QString::number(double(v) / 100.0, 'f', 2);
    case CellKind::Thousandths:
        return QString::number(double(v) / 1000.0, 'f', 3);
    default:
        return QString::number(v);
    }
}

// The grid columns whose numbers the rules may compute (an area once, by its ha column).
QList<int> numberColumns(const ChapterLayout& l) {
    QList<int> list;
    for (int c = 0; c < l.columns.size(); ++c) {
        const CellKind k = l.columns.at(c).kind;
        if (l.isValueColumn(c) && k != CellKind::Text && k != CellKind::AreaAri)
            list << c;
    }
    return list;
}

// The column's title by its lowest header level that names it (an area by what it measures, not by
// its "ha"), or its field.
QString columnTitle(const ChapterLayout& l, int column) {
    QStringList levels = l.columns.at(column).title.split(QLatin1Char('|'));
    if (l.columns.at(column).kind == CellKind::AreaHa && levels.size() > 1)
        levels.removeLast();
    for (auto it = levels.crbegin(); it != levels.crend(); ++it)
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    return l.columns.at(column).field;
}

// The rows a chapter copies from another, by grid row, with the cell they copy.
QHash<int, const ChapterCell*> copyTargets(const ChapterLayout& l) {
    QHash<int, const ChapterCell*> targets;
    for (const RuleStep& s : l.rules)
        for (const ChapterRule& r : s.rules)
            if (r.kind == RuleKind::Copy)
                targets.insert(r.target - 1, &r.source);
    return targets;
}

// What a stored number of a cell may be: what the cell takes when typed and what its table column
// keeps. A building's year may also be empty (0).
struct CellBound {
    int row = 0;
    int column = 0;
    qint64 least = 0;
    qint64 most = 0;
    bool emptyAllowed = false;
};

QList<CellBound> boundsOf(const ChapterLayout& l, int year) {
    QList<CellBound> bounds;
    const qint64 thisYear = QDate::currentDate().year();
    for (int r = 0; r < l.rows.size(); ++r) {
        for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, year)) {
            if (cell.kind == CellKind::Text)
                continue;
            const std::optional<qint64> largest = CellLimits::largestStored(l, cell.column, r);
            CellBound b{r, cell.column, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), false};
            if (largest) {
                b.most = *largest;
                b.least = -(*largest / 10); // a dBase number keeps the minus sign among its digits
            }
            // What is typed is never negative; computed cells may be (a stock that ends below 0 is
            // the rules' warning).
            if (!CellRules::isComputed(l, cell.column, r))
                b.least = std::max<qint64>(b.least, 0);
            if (l.aresOnlyRow == r + 1 && cell.kind == CellKind::AreaHa && !CellRules::isComputed(l, cell.column, r))
                b.most = std::min<qint64>(b.most, l.aresOnlyMost * M2PerAr);
            if (cell.kind == CellKind::MaterialCode)
                b.most = std::min<qint64>(b.most, 5);
            if (cell.kind == CellKind::Year) {
                b.least = OldestBuilding;
                b.most = std::min(b.most, thisYear);
                b.emptyAllowed = true;
            }
            if (b.least > std::numeric_limits<qint64>::min() || b.most < std::numeric_limits<qint64>::max())
                bounds << b;
        }
    }
    return bounds;
}

// One chapter's check: its rules, the cells of other chapters they read, its cells' limits.
struct ChapterPlan {
    const ChapterLayout* layout = nullptr;
    QList<int> columns;
    QHash<int, const ChapterCell*> copies;
    QList<QPair<const ChapterLayout*, QList<ChapterCell>>> reads;
    QList<CellBound> bounds;
};

// Every chapter kept per position, those whose cells others read first.
QList<ChapterPlan> plans(int year) {
    QList<ChapterPlan> list;
    QSet<QString> sources;
    for (const ChapterLayout& l : ChapterLayout::all())
        for (const ChapterCell& cell : l.comparedCells() + l.copiedCells())
            sources.insert(cell.chapter);
    for (const ChapterLayout& l : ChapterLayout::all()) {
        ChapterPlan p;
        p.layout = &l;
        p.bounds = boundsOf(l, year);
        if (!l.rules.isEmpty()) {
            p.columns = numberColumns(l);
            p.copies = copyTargets(l);
            QMap<QString, QList<ChapterCell>> bySource;
            for (const ChapterCell& cell : l.comparedCells() + l.copiedCells())
                bySource[cell.chapter] << cell;
            for (auto it = bySource.cbegin(); it != bySource.cend(); ++it)
                if (const ChapterLayout* source = ChapterLayout::named(it.key()))
                    p.reads << qMakePair(source, it.value());
        }
        if (p.columns.isEmpty() && p.bounds.isEmpty())
            continue;
        list << p;
    }
    std::stable_partition(list.begin(), list.end(),
                          [&](const ChapterPlan& p) { return sources.contains(p.layout->name); });
    return list;
}

// The rows the user types (a computed row's difference is told by its own rule).
QSet<int> typedRows(const ChapterLayout& l) {
    QSet<int> rows;
    for (int r = 0; r < l.rows.size(); ++r)
        if (!l.rows.at(r).computed)
            rows.insert(r);
    return rows;
}

QString where(const CheckPosition& p) {
    return QStringLiteral("%1, tipul %2, volumul %3, pozitia %4").arg(p.localit).arg(p.tipra).arg(p.volum).arg(p.poz);
}

// Findings of each position, in the order of the positions.
class Findings {
public:
    explicit Findings(const QList<PositionPtr>& positions) : m_positions(positions), m_found(positions.size()) {}

    // Each cell where `expected` differs from `stored`, as findings of `kind` (copied rows: of
    // their own kind).
    void differences(int at, const ChapterValues& stored, const ChapterValues& expected, FindingKind kind,
                     const QList<int>& columns, const QHash<int, const ChapterCell*>& copies = {},
                     const QSet<int>& onlyRows = {}) {
        // Most rows agree with their rules: one comparison of the whole row settles them.
        if (stored == expected)
            return;
        const ChapterLayout& l = stored.layout();
        for (int r = 0; r < l.rows.size(); ++r) {
            if (!onlyRows.isEmpty() && !onlyRows.contains(r))
                continue;
            for (int c : columns) {
                const qint64 s = stored.numberAt(r, c);
                const qint64 e = expected.numberAt(r, c);
                if (s == e)
                    continue;
                CheckFinding& f = cell(at, kind, l, r, c, s);
                f.expectedValue = e;
                f.hasExpected = true;
                if (const ChapterCell* copy = copies.value(r)) {
                    f.kind = FindingKind::OtherChapter;
                    f.copied = copy;
                }
            }
        }
    }

    CheckFinding& cell(int at, FindingKind kind, const ChapterLayout& l, int row, int column, qint64 stored) {
        CheckFinding& f = add(at, kind, l.chapter);
        f.layout = &l;
        f.gridRow = row;
        f.gridColumn = column;
        f.storedValue = stored;
        return f;
    }

    void members(int at, FindingKind kind, CheckFinding::Texts texts) {
        add(at, kind, RegisterCheck::MembersPage).texts = std::make_shared<const CheckFinding::Texts>(std::move(texts));
    }

    QList<CheckFinding> all() {
        QList<CheckFinding> list;
        qsizetype n = 0;
        for (const QList<CheckFinding>& found : m_found)
            n += found.size();
        list.reserve(n);
        for (QList<CheckFinding>& found : m_found)
            list.append(std::move(found));
        return list;
    }

private:
    CheckFinding& add(int at, FindingKind kind, int page) {
        QList<CheckFinding>& list = m_found[at];
        list.emplace_back();
        CheckFinding& f = list.last();
        f.position = m_positions.at(at);
        f.kind = kind;
        f.page = page;
        return f;
    }

    const QList<PositionPtr>& m_positions;
    std::vector<QList<CheckFinding>> m_found;
};

// Reports progress seldom: a large register has many thousands of positions in each pass.
class Progress {
public:
    Progress(const std::function<void(int, int)>& step, int total) : m_step(step), m_total(total) {}
    void advance(int by = 1) {
        m_done += by;
        if (m_step && (m_done - m_told >= 500 || m_done == m_total)) {
            m_told = m_done;
            m_step(m_done, m_total);
        }
    }

private:
    const std::function<void(int, int)>& m_step;
    int m_total;
    int m_done = 0;
    int m_told = 0;
};

} // namespace

QString CheckFinding::chapter() const {
    return layout ? layout->name : kMembersChapter;
}

QString CheckFinding::row() const {
    if (layout)
        return layout->rows.value(gridRow).code;
    return texts ? texts->row : QString();
}

QString CheckFinding::column() const {
    if (layout)
        return layout->columns.value(gridColumn).field;
    return texts ? texts->column : QString();
}

QString CheckFinding::stored() const {
    if (layout)
        return shown(*layout, gridColumn, gridRow, storedValue);
    return texts ? texts->stored : QString();
}

QString CheckFinding::expected() const {
    if (layout)
        return hasExpected ? shown(*layout, gridColumn, gridRow, expectedValue) : QString();
    return texts ? texts->expected : QString();
}

QString CheckFinding::message() const {
    if (!layout)
        return texts ? texts->message : QString();
    const ChapterLayout& l = *layout;
    const QString code = row(), title = columnTitle(l, gridColumn), st = stored(), ex = expected();
    switch (kind) {
    case FindingKind::Warning:
        return QStringLiteral("Cap.%1: %2").arg(l.name, warning.text());
    case FindingKind::Limit: {
        const CellKind k = l.kindAt(gridColumn, gridRow);
        QString why;
        if (storedValue < 0 && !CellRules::isComputed(l, gridColumn, gridRow))
            why = QStringLiteral("o valoare scrisa nu poate fi negativa");
        else if (k == CellKind::MaterialCode)
            why = QStringLiteral("codul materialului este intre 1 si 5");
        else if (k == CellKind::Year)
            why = QStringLiteral("anul darii in folosinta este intre %1 si %2").arg(OldestBuilding).arg(ex);
        else if (l.aresOnlyRow == gridRow + 1)
            why = QStringLiteral("gradinile familiale au cel mult %1 ari").arg(l.aresOnlyMost);
        else if (storedValue < 0)
            why = QStringLiteral("tabelul pastreaza cel putin %1").arg(ex);
        else
            why = QStringLiteral("tabelul pastreaza cel mult %1").arg(ex);
        return QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar %5. Deschideti capitolul si scrieti valoarea "
                              "corecta.")
            .arg(l.name, code, title, st, why);
    }
    case FindingKind::OtherChapter:
        return QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar Cap.%5, randul %6 are %7. "
                              "Salvati din nou Cap.%5 sau corectati randul.")
            .arg(l.name, code, title, st, copied ? copied->chapter : QString(), copied ? copied->row : QString(), ex);
    case FindingKind::Parcels:
        return QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar parcelele din Cap.2b dau %5. "
                              "Recalculati Cap.2a si Cap.3 din parcele sau corectati parcelele.")
            .arg(l.name, code, title, st, ex);
    case FindingKind::Leases:
        return QStringLiteral("Cap.%1, randul %2: %3, dar parcelele arendate dau %4. Recalculati Cap.3 din parcele.")
            .arg(l.name, code, st, ex);
    default:
        return QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar calculul da %5. Deschideti "
                              "capitolul, corectati randurile din care se calculeaza si salvati.")
            .arg(l.name, code, title, st, ex);
    }
}

QString RegisterCheck::kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Computed:
        return QStringLiteral("Total sau rand calculat gresit");
    case FindingKind::Warning:
        return QStringLiteral("Avertisment al capitolului");
    case FindingKind::Limit:
        return QStringLiteral("Valoare in afara limitelor celulei");
    case FindingKind::OtherChapter:
        return QStringLiteral("Nu corespunde cu alt capitol");
    case FindingKind::Parcels:
        return QStringLiteral("Cap.2a nu corespunde cu parcelele");
    case FindingKind::Leases:
        return QStringLiteral("Arendarile nu corespund cu parcelele");
    case FindingKind::Head:
        return QStringLiteral("Cap de gospodarie");
    case FindingKind::Name:
        return QStringLiteral("Numele pozitiei difera de al capului");
    case FindingKind::Cnp:
        return QStringLiteral("CNP gresit");
    case FindingKind::SharedCnp:
        return QStringLiteral("CNP pe doua pozitii");
    }
    return {};
}

QString RegisterCheck::heading(int year, const CheckSelection& s) {
    QStringList parts{QStringLiteral("Anul %1").arg(year)};
    if (!s.localit.isEmpty())
        parts << QStringLiteral("localitatea %1").arg(s.localit);
    if (s.tipra > 0)
        parts << QStringLiteral("tipul %1").arg(s.tipra);
    if (s.volum > 0)
        parts << QStringLiteral("volumul %1").arg(s.volum);
    if (parts.size() == 1)
        parts << QStringLiteral("toate pozitiile");
    return parts.join(QStringLiteral(", "));
}

QList<FindingKind> RegisterCheck::kinds() {
    return {FindingKind::Computed, FindingKind::Warning,  FindingKind::Limit, FindingKind::OtherChapter,
            FindingKind::Parcels,  FindingKind::Leases,   FindingKind::Head,  FindingKind::Name,
            FindingKind::Cnp,      FindingKind::SharedCnp};
}

QList<CheckFinding> RegisterCheck::run(Database& db, int year, const CheckSelection& selection,
                                       const std::function<void(int, int)>& step) {
    const QList<PositionPtr> positions = selectPositions(db, selection);
    const int count = static_cast<int>(positions.size());
    QList<qint64> idids;
    idids.reserve(count);
    QHash<qint64, int> indexOf;
    indexOf.reserve(count);
    for (int i = 0; i < count; ++i) {
        idids << positions.at(i)->idid;
        indexOf.insert(positions.at(i)->idid, i);
    }
    Findings found(positions);

    const ChapterLayout* land = nullptr;
    const ChapterLayout* use = nullptr;
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (!l.parcels.categoryRows.isEmpty())
            land = &l;
        if (l.leases.received > 0)
            use = &l;
    }
    const bool leasesFollow = ParcelLeases::automatic();

    // One chapter at a time, each read once for the year: its rows against its rules and its cells'
    // limits. The cells other chapters read are kept by position, and chapters 2a and 3 for the
    // comparison with the parcels; the rest is let go before the next chapter.
    const QList<ChapterPlan> chapterPlans = plans(year);
    Progress progress(step, count * static_cast<int>(chapterPlans.size() + 2));
    // The cells of other chapters each chapter's rules read, by plan and position.
    std::vector<std::vector<ChapterContext>> contexts(chapterPlans.size());
    BulkRecalc::Stored stored;
    for (qsizetype n = 0; n < chapterPlans.size(); ++n) {
        const ChapterPlan& plan = chapterPlans.at(n);
        // The chapters that read this one's cells, with those cells.
        QList<QPair<std::vector<ChapterContext>*, const QList<ChapterCell>*>> readers;
        for (qsizetype o = 0; o < chapterPlans.size(); ++o)
            for (const auto& read : chapterPlans.at(o).reads)
                if (read.first == plan.layout) {
                    contexts[o].resize(count);
                    readers << qMakePair(&contexts[o], &read.second);
                }
        const std::vector<ChapterContext>& context = contexts[n];

        std::vector<bool> seen(count, false);
        ChapterValues expected(*plan.layout, year);
        const auto take = [&](qint64 idid, ChapterValues& values) {
            const int at = indexOf.value(idid, -1);
            if (at < 0 || seen[at]) // a row of a position not selected, or a second row of one
                return;
            seen[at] = true;
            for (const auto& [into, cells] : readers)
                (*into)[at].insert(ChapterRules::contextOf(values, *cells));

            if (!plan.columns.isEmpty()) {
                const ChapterContext& given = context.empty() ? ChapterContext() : context.at(at);
                expected = values;
                const QList<ChapterWarning> warnings = ChapterRules::applyWarned(expected, {}, given);
                ChapterRules::retypeRows(expected, given);
                found.differences(at, values, expected, FindingKind::Computed, plan.columns, plan.copies);
                for (const ChapterWarning& w : warnings) {
                    CheckFinding& f = found.cell(at, FindingKind::Warning, *plan.layout, w.row, w.column,
                                                 values.numberAt(w.row, w.column));
                    f.warning = w;
                    if (w.rule->kind == RuleKind::Compare) {
                        f.expectedValue = w.number * w.rule->scale;
                        f.hasExpected = true;
                    } else if (w.rule->kind == RuleKind::CapTotal) {
                        f.expectedValue = w.rule->limit;
                        f.hasExpected = true;
                    }
                }
            }
            for (const CellBound& b : plan.bounds) {
                const qint64 v = values.numberAt(b.row, b.column);
                if ((v >= b.least && v <= b.most) || (b.emptyAllowed && v == 0))
                    continue;
                CheckFinding& f = found.cell(at, FindingKind::Limit, *plan.layout, b.row, b.column, v);
                f.expectedValue = v < b.least ? b.least : b.most;
                f.hasExpected = true;
            }

            if (plan.layout == land)
                stored.land.insert(idid, std::move(values));
            else if (plan.layout == use)
                stored.use.insert(idid, std::move(values));
            progress.advance();
        };
        // One position re-checked after a fix reads its own rows only.
        if (selection.idid > 0) {
            if (ChapterStore::exists(db, selection.idid, year, *plan.layout)) {
                ChapterValues values = ChapterStore::load(db, selection.idid, year, *plan.layout);
                take(selection.idid, values);
            }
        } else {
            ChapterStore::eachOfYear(db, year, *plan.layout, take);
        }
        progress.advance(count - static_cast<int>(std::count(seen.cbegin(), seen.cend(), true)));
        contexts[n] = {};
    }

    // What the recalculation from the parcels would make of chapters 2a and 3.
    const BulkRecalc::Rebuilt rebuilt =
        land && use ? BulkRecalc::compute(db, idids, year, {true, leasesFollow}, {}, &stored) : BulkRecalc::Rebuilt{};
    stored = {};
    const QList<int> landColumns = land ? numberColumns(*land) : QList<int>{};
    const QSet<int> landRows = land ? typedRows(*land) : QSet<int>{};
    for (int at = 0; at < count; ++at) {
        const qint64 idid = idids.at(at);
        // Chapter 2a against its parcels; a position without parcels keeps its land as typed.
        const auto landStored = rebuilt.storedLand.constFind(idid);
        if (landStored != rebuilt.storedLand.cend() && rebuilt.withParcels.contains(idid))
            found.differences(at, landStored.value(), *rebuilt.land.constFind(idid), FindingKind::Parcels, landColumns,
                              {}, landRows);

        // Chapter 3's lease rows against the parcels leased in and out.
        const auto useStored = rebuilt.storedUse.constFind(idid);
        if (leasesFollow && useStored != rebuilt.storedUse.cend())
            found.differences(at, useStored.value(), *rebuilt.use.constFind(idid), FindingKind::Leases,
                              {use->valueColumn(use->leases.column)}, {},
                              {use->leases.received - 1, use->leases.given - 1});
        progress.advance();
    }

    // The members of every position of the year: a personal code is compared across the register.
    QHash<qint64, QList<Member>> members;
    QHash<QString, QList<qint64>> holders; // living persons' codes -> positions
    {
        Cursor c = db.query(QStringLiteral("SELECT IDID, RAND, DECEDAT, NUME, INIT, PRENUME, CNP, COD FROM CAP1 "
                                           "WHERE ANUL = ? ORDER BY IDID, RAND"),
                            {year});
        while (c.next()) {
            const qint64 idid = c.integer(QStringLiteral("IDID"));
            Member m;
            m.rand = static_cast<int>(c.integer(QStringLiteral("RAND")));
            m.living = c.text(QStringLiteral("DECEDAT")).trimmed() != kDeceased;
            m.head = c.text(QStringLiteral("COD")).trimmed() == kHeadCode;
            m.cnp = c.text(QStringLiteral("CNP")).trimmed();
            if (m.living && !m.cnp.isEmpty()) {
                QList<qint64>& h = holders[m.cnp];
                if (!h.contains(idid))
                    h << idid;
            }
            if (indexOf.contains(idid)) {
                m.name = ComposedName(c.text(QStringLiteral("NUME")).trimmed(), c.text(QStringLiteral("INIT")),
                                      c.text(QStringLiteral("PRENUME")).trimmed());
                members[idid] << m;
            }
        }
    }
    // The position keeps the name and code of the head last recorded, so a head who died later in
    // the period still names the earlier years: the heads of every year, read only when the year's
    // head does not name a position.
    QHash<qint64, QSet<QString>> headNames;
    QHash<qint64, QSet<QString>> headCodes;
    bool headsRead = false;
    auto readHeads = [&] {
        if (headsRead)
            return;
        headsRead = true;
        Cursor c = db.query(QStringLiteral("SELECT IDID, NUME, INIT, PRENUME, CNP FROM CAP1 WHERE COD = ? AND "
                                           "(DECEDAT IS NULL OR DECEDAT <> ?)"),
                            {kHeadCode, kDeceased});
        while (c.next()) {
            const qint64 idid = c.integer(QStringLiteral("IDID"));
            if (!indexOf.contains(idid))
                continue;
            headNames[idid].insert(ComposedName(c.text(QStringLiteral("NUME")).trimmed(),
                                                c.text(QStringLiteral("INIT")),
                                                c.text(QStringLiteral("PRENUME")).trimmed())
                                       .simplified());
            headCodes[idid].insert(c.text(QStringLiteral("CNP")).trimmed());
        }
    };
    QHash<qint64, QString> placeOf;
    auto placeOfOther = [&](qint64 idid) {
        if (placeOf.isEmpty()) {
            for (const PositionPtr& p : selectPositions(db, {}))
                placeOf.insert(p->idid, where(*p));
        }
        return placeOf.value(idid);
    };

    for (int at = 0; at < count; ++at) {
        const CheckPosition& p = *positions.at(at);
        const QList<Member> people = members.value(p.idid);
        progress.advance();
        if (people.isEmpty())
            continue;
        QList<const Member*> heads;
        bool anyLiving = false;
        for (const Member& m : people) {
            anyLiving = anyLiving || m.living;
            if (m.head && m.living)
                heads << &m;
        }
        if (!anyLiving) {
            found.members(at, FindingKind::Head,
                          {{},
                           {},
                           {},
                           {},
                           QStringLiteral("Toti membrii gospodariei sunt decedati in %1. Adaugati capul de "
                                          "gospodarie in viata sau anulati pozitia.")
                               .arg(year)});
        } else if (heads.isEmpty()) {
            found.members(at, FindingKind::Head,
                          {{},
                           {},
                           QStringLiteral("0"),
                           QStringLiteral("1"),
                           QStringLiteral("Gospodaria nu are cap de gospodarie in viata in %1. Alegeti capul de "
                                          "gospodarie in Cap.1.")
                               .arg(year)});
        } else if (heads.size() > 1) {
            QStringList rowsText;
            for (const Member* m : heads)
                rowsText << QString::number(m->rand);
            const QString rows = rowsText.join(QStringLiteral(", "));
            found.members(at, FindingKind::Head,
                          {rows,
                           {},
                           QString::number(heads.size()),
                           QStringLiteral("1"),
                           QStringLiteral("Gospodaria are %1 capi de gospodarie in viata (randurile %2). Lasati unul "
                                          "singur in Cap.1.")
                               .arg(heads.size())
                               .arg(rows)});
        } else {
            const Member& head = *heads.first();
            const QString& code = p.code;
            const bool nameHeld = head.name.simplified() == p.name.simplified();
            const bool codeHeld = head.cnp == code;
            if (!nameHeld || !codeHeld)
                readHeads();
            if (!nameHeld && !headNames.value(p.idid).contains(p.name.simplified()))
                found.members(at, FindingKind::Name,
                              {QString::number(head.rand), QStringLiteral("NUME"), p.name, head.name,
                               QStringLiteral("Pozitia este pe numele \"%1\", iar capul de gospodarie este \"%2\". "
                                              "Modificati capul de gospodarie in Cap.1 si memorati.")
                                   .arg(p.name, head.name)});
            if (!codeHeld && !headCodes.value(p.idid).contains(code))
                found.members(at, FindingKind::Name,
                              {QString::number(head.rand), QStringLiteral("CNP"), code, head.cnp,
                               QStringLiteral("Pozitia are CNP-ul \"%1\", iar capul de gospodarie \"%2\". Modificati "
                                              "capul de gospodarie in Cap.1 si memorati.")
                                   .arg(code, head.cnp)});
        }
        for (const Member& m : people) {
            if (!CnpCheck::GetCorect(m.cnp, true))
                found.members(at, FindingKind::Cnp,
                              {QString::number(m.rand),
                               QStringLiteral("CNP"),
                               m.cnp,
                               {},
                               QStringLiteral("CNP-ul %1 al lui %2 (randul %3) nu este corect. Corectati-l in Cap.1.")
                                   .arg(m.cnp, m.name)
                                   .arg(m.rand)});
            if (!m.living || m.cnp.isEmpty())
                continue;
            QStringList others;
            for (qint64 other : holders.value(m.cnp))
                if (other != p.idid)
                    others << placeOfOther(other);
            if (!others.isEmpty())
                found.members(at, FindingKind::SharedCnp,
                              {QString::number(m.rand),
                               QStringLiteral("CNP"),
                               m.cnp,
                               {},
                               QStringLiteral("CNP-ul %1 al lui %2 (randul %3) apare si la: %4. O persoana este "
                                              "trecuta la o singura pozitie; corectati una dintre ele.")
                                   .arg(m.cnp, m.name)
                                   .arg(m.rand)
                                   .arg(others.join(QStringLiteral("; ")))});
        }
    }

    QList<CheckFinding> out = found.all();
    if (selection.idid == 0)
        ActionLog::WriteLog(
            db,
            QStringLiteral("Verificare registru %1: %2 pozitii, %3 constatari").arg(year).arg(count).arg(out.size()));
    return out;
}
