#include "households/RegisterCheck.h"

#include "app/ActionLog.h"
#include "app/SettingsKeys.h"
#include "editor/BulkRecalc.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "households/CnpCheck.h"
#include "households/ComposedName.h"
#include "households/ParcelLeases.h"
#include "store/Database.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

const QString kHeadCode = QStringLiteral("1");
const QString kDeceased = QStringLiteral("DA");

struct Position {
    qint64 idid = 0;
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;
    qint64 poz = 0;
    QString name;
    QString code;
};

struct Member {
    int rand = 0;
    bool living = true;
    bool head = false;
    QString name;
    QString cnp;
};

QList<Position> selectPositions(Database& db, const CheckSelection& s) {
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
    QList<Position> list;
    Cursor c = db.query(sql, params);
    while (c.next()) {
        Position p;
        p.idid = c.integer(QStringLiteral("IDID"));
        p.poz = c.integer(QStringLiteral("POZ"));
        p.localit = c.text(QStringLiteral("LOCALIT"));
        p.tipra = c.integer(QStringLiteral("TIPRA"));
        p.volum = c.integer(QStringLiteral("VOLUM"));
        // Legal entities keep their name and code in the representative's columns.
        const bool entity = p.tipra >= 3;
        p.name = c.text(entity ? QStringLiteral("NUMER") : QStringLiteral("NUME1")).trimmed();
        p.code = c.text(entity ? QStringLiteral("CUIR") : QStringLiteral("CNP1")).trimmed();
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

// The column's title as its lowest header level shows it, or its field.
QString columnTitle(const ChapterLayout& l, int column) {
    const QString title = l.columns.at(column).title.split(QLatin1Char('|')).last().trimmed();
    return title.isEmpty() ? l.columns.at(column).field : title;
}

// The rows a chapter copies from another, by row code, with the cell they copy.
QHash<QString, ChapterCell> copyTargets(const ChapterLayout& l) {
    QHash<QString, ChapterCell> targets;
    for (const RuleStep& s : l.rules)
        for (const ChapterRule& r : s.rules)
            if (r.kind == RuleKind::Copy)
                targets.insert(ChapterLayout::codeOf(r.target), r.source);
    return targets;
}

class Checker {
public:
    Checker(QList<CheckFinding>& out) : m_out(out) {}

    void setPosition(const Position& p) { m_position = &p; }

    void add(const ChapterLayout* l, int page, const QString& chapter, const QString& row, const QString& column,
             FindingKind kind, const QString& stored, const QString& expected, const QString& message) {
        CheckFinding f;
        f.idid = m_position->idid;
        f.localit = m_position->localit;
        f.tipra = m_position->tipra;
        f.volum = m_position->volum;
        f.poz = m_position->poz;
        f.positionName = m_position->name;
        f.page = l ? l->chapter : page;
        f.chapter = chapter;
        f.row = row;
        f.column = column;
        f.kind = kind;
        f.stored = stored;
        f.expected = expected;
        f.message = message;
        m_out << f;
    }

    // Every cell where `expected` differs from `stored`, as findings of `kind` (copied rows: of
    // their own kind).
    void differences(const ChapterValues& stored, const ChapterValues& expected, FindingKind kind,
                     const QList<int>& columns, const QHash<QString, ChapterCell>& copies = {},
                     const QSet<int>& onlyRows = {}) {
        // Most rows agree with their rules: one comparison of the whole row settles them.
        if (stored == expected)
            return;
        const ChapterLayout& l = stored.layout();
        for (int r = 0; r < l.rows.size(); ++r) {
            if (!onlyRows.isEmpty() && !onlyRows.contains(r))
                continue;
            const QString code = l.rows.at(r).code;
            for (int c : columns) {
                const qint64 s = stored.numberAt(r, c);
                const qint64 e = expected.numberAt(r, c);
                if (s == e)
                    continue;
                const QString st = shown(l, c, r, s), ex = shown(l, c, r, e), title = columnTitle(l, c);
                FindingKind k = kind;
                QString message;
                const auto copy = copies.constFind(code);
                if (copy != copies.cend()) {
                    k = FindingKind::OtherChapter;
                    message = QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar Cap.%5, randul %6 are %7. "
                                             "Salvati din nou Cap.%5 sau corectati randul.")
                                  .arg(l.name, code, title, st, copy->chapter, copy->row, ex);
                } else if (k == FindingKind::Parcels) {
                    message = QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar parcelele din Cap.2b dau %5. "
                                             "Recalculati Cap.2a si Cap.3 din parcele sau corectati parcelele.")
                                  .arg(l.name, code, title, st, ex);
                } else if (k == FindingKind::Leases) {
                    message = QStringLiteral("Cap.%1, randul %2: %3, dar parcelele arendate dau %4. "
                                             "Recalculati Cap.3 din parcele.")
                                  .arg(l.name, code, st, ex);
                } else {
                    message = QStringLiteral("Cap.%1, randul %2, coloana %3: %4, dar calculul da %5. Deschideti "
                                             "capitolul, corectati randurile din care se calculeaza si salvati.")
                                  .arg(l.name, code, title, st, ex);
                }
                add(&l, 0, l.name, code, l.columns.at(c).field, k, st, ex, message);
            }
        }
    }

private:
    QList<CheckFinding>& m_out;
    const Position* m_position = nullptr;
};

struct ChapterPlan {
    const ChapterLayout* layout = nullptr;
    QList<int> columns;
    QHash<QString, ChapterCell> copies;
    // The chapters whose cells its rules read, with those cells.
    QList<QPair<const ChapterLayout*, QList<ChapterCell>>> reads;
};

QList<ChapterPlan> plans() {
    QList<ChapterPlan> list;
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (!l.yearly || l.rules.isEmpty())
            continue;
        ChapterPlan p;
        p.layout = &l;
        p.columns = numberColumns(l);
        p.copies = copyTargets(l);
        const QList<ChapterCell> cells = l.comparedCells() + l.copiedCells();
        QMap<QString, QList<ChapterCell>> bySource;
        for (const ChapterCell& cell : cells)
            bySource[cell.chapter] << cell;
        for (auto it = bySource.cbegin(); it != bySource.cend(); ++it)
            if (const ChapterLayout* source = ChapterLayout::named(it.key()))
                p.reads << qMakePair(source, it.value());
        list << p;
    }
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

QString where(const Position& p) {
    return QStringLiteral("%1, tipul %2, volumul %3, pozitia %4").arg(p.localit).arg(p.tipra).arg(p.volum).arg(p.poz);
}

} // namespace

QString RegisterCheck::kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Computed:
        return QStringLiteral("Total sau rand calculat gresit");
    case FindingKind::Warning:
        return QStringLiteral("Avertisment al capitolului");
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
    return {FindingKind::Computed, FindingKind::Warning, FindingKind::OtherChapter,
            FindingKind::Parcels,  FindingKind::Leases,  FindingKind::Head,
            FindingKind::Name,     FindingKind::Cnp,     FindingKind::SharedCnp};
}

QList<CheckFinding> RegisterCheck::run(Database& db, int year, const CheckSelection& selection,
                                       const std::function<void(int, int)>& step) {
    QList<CheckFinding> out;
    const QList<Position> positions = selectPositions(db, selection);
    QList<qint64> idids;
    idids.reserve(positions.size());
    for (const Position& p : positions)
        idids << p.idid;
    const QSet<qint64> selected(idids.cbegin(), idids.cend());

    // One read of each chapter's rows of the year.
    const QList<ChapterPlan> chapterPlans = plans();
    QHash<const ChapterLayout*, QHash<qint64, ChapterValues>> rows;
    auto rowsOf = [&](const ChapterLayout* l) -> QHash<qint64, ChapterValues>& {
        auto it = rows.find(l);
        if (it == rows.end()) {
            QHash<qint64, ChapterValues> byPosition;
            for (auto& [idid, values] : ChapterStore::loadYear(db, year, *l))
                if (selected.contains(idid) && !byPosition.contains(idid))
                    byPosition.insert(idid, std::move(values));
            it = rows.insert(l, std::move(byPosition));
        }
        return it.value();
    };
    for (const ChapterPlan& p : chapterPlans) {
        rowsOf(p.layout);
        for (const auto& read : p.reads)
            rowsOf(read.first);
    }

    // What the recalculation from the parcels would make of chapters 2a and 3.
    const bool leasesFollow = ParcelLeases::automatic();
    const BulkRecalc::Rebuilt rebuilt = BulkRecalc::compute(db, idids, year, {true, leasesFollow});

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
            m.name = ComposedName(c.text(QStringLiteral("NUME")).trimmed(), c.text(QStringLiteral("INIT")),
                                  c.text(QStringLiteral("PRENUME")).trimmed());
            m.cnp = c.text(QStringLiteral("CNP")).trimmed();
            if (m.living && !m.cnp.isEmpty()) {
                QList<qint64>& h = holders[m.cnp];
                if (!h.contains(idid))
                    h << idid;
            }
            if (selected.contains(idid))
                members[idid] << m;
        }
    }
    // The living heads of every year: the position keeps the name and code of the head last
    // recorded, so a head who died later in the period still names the earlier years.
    QHash<qint64, QSet<QString>> headNames;
    QHash<qint64, QSet<QString>> headCodes;
    {
        Cursor c = db.query(QStringLiteral("SELECT IDID, NUME, INIT, PRENUME, CNP FROM CAP1 WHERE COD = ? AND "
                                           "(DECEDAT IS NULL OR DECEDAT <> ?)"),
                            {kHeadCode, kDeceased});
        while (c.next()) {
            const qint64 idid = c.integer(QStringLiteral("IDID"));
            if (!selected.contains(idid))
                continue;
            headNames[idid].insert(ComposedName(c.text(QStringLiteral("NUME")).trimmed(),
                                                c.text(QStringLiteral("INIT")),
                                                c.text(QStringLiteral("PRENUME")).trimmed())
                                       .simplified());
            headCodes[idid].insert(c.text(QStringLiteral("CNP")).trimmed());
        }
    }
    QHash<qint64, QString> placeOf;
    auto placeOfOther = [&](qint64 idid) {
        if (placeOf.isEmpty()) {
            for (const Position& p : selectPositions(db, {}))
                placeOf.insert(p.idid, where(p));
        }
        return placeOf.value(idid);
    };

    const ChapterLayout* land = nullptr;
    for (const ChapterLayout& l : ChapterLayout::all())
        if (!l.parcels.categoryRows.isEmpty())
            land = &l;
    const QList<int> landColumns = land ? numberColumns(*land) : QList<int>{};

    Checker check(out);
    int done = 0;
    for (const Position& p : positions) {
        check.setPosition(p);

        // Each chapter's row against its own rules, with the cells of other chapters they read.
        for (const ChapterPlan& plan : chapterPlans) {
            const QHash<qint64, ChapterValues>& byPosition = rows[plan.layout];
            const auto stored = byPosition.constFind(p.idid);
            if (stored == byPosition.cend())
                continue;
            ChapterContext context;
            for (const auto& [source, cells] : plan.reads) {
                const QHash<qint64, ChapterValues>& sourceRows = rows[source];
                const auto s = sourceRows.constFind(p.idid);
                if (s != sourceRows.cend())
                    context.insert(ChapterRules::contextOf(s.value(), cells));
            }
            ChapterValues expected = stored.value();
            const QStringList warnings = ChapterRules::apply(expected, {}, context);
            ChapterRules::retypeRows(expected, context);
            check.differences(stored.value(), expected, FindingKind::Computed, plan.columns, plan.copies);
            for (const QString& w : warnings)
                check.add(plan.layout, 0, plan.layout->name, {}, {}, FindingKind::Warning, {}, {},
                          QStringLiteral("Cap.%1: %2").arg(plan.layout->name, w));
        }

        // Chapter 2a against its parcels; a position without parcels keeps its land as typed.
        const auto landStored = rebuilt.storedLand.constFind(p.idid);
        if (land && landStored != rebuilt.storedLand.cend() && rebuilt.withParcels.contains(p.idid))
            check.differences(landStored.value(), *rebuilt.land.constFind(p.idid), FindingKind::Parcels, landColumns,
                              {}, typedRows(*land));

        // Chapter 3's lease rows against the parcels leased in and out.
        const auto useStored = rebuilt.storedUse.constFind(p.idid);
        if (leasesFollow && useStored != rebuilt.storedUse.cend()) {
            const ChapterLayout& use = useStored->layout();
            check.differences(useStored.value(), *rebuilt.use.constFind(p.idid), FindingKind::Leases,
                              {use.valueColumn(use.leases.column)}, {},
                              {use.leases.received - 1, use.leases.given - 1});
        }

        // The household: one living head whose name and code are the position's.
        const QList<Member> people = members.value(p.idid);
        if (!people.isEmpty()) {
            QList<const Member*> heads;
            bool anyLiving = false;
            for (const Member& m : people) {
                anyLiving = anyLiving || m.living;
                if (m.head && m.living)
                    heads << &m;
            }
            const QString chapter = QStringLiteral("1");
            if (!anyLiving) {
                check.add(nullptr, RegisterCheck::MembersPage, chapter, {}, {}, FindingKind::Head, {}, {},
                          QStringLiteral("Toti membrii gospodariei sunt decedati in %1. Adaugati capul de "
                                         "gospodarie in viata sau anulati pozitia.")
                              .arg(year));
            } else if (heads.isEmpty()) {
                check.add(nullptr, RegisterCheck::MembersPage, chapter, {}, {}, FindingKind::Head, QStringLiteral("0"),
                          QStringLiteral("1"),
                          QStringLiteral("Gospodaria nu are cap de gospodarie in viata in %1. Alegeti capul de "
                                         "gospodarie in Cap.1.")
                              .arg(year));
            } else if (heads.size() > 1) {
                QStringList rowsText;
                for (const Member* m : heads)
                    rowsText << QString::number(m->rand);
                check.add(nullptr, RegisterCheck::MembersPage, chapter, rowsText.join(QStringLiteral(", ")), {},
                          FindingKind::Head, QString::number(heads.size()), QStringLiteral("1"),
                          QStringLiteral("Gospodaria are %1 capi de gospodarie in viata (randurile %2). Lasati unul "
                                         "singur in Cap.1.")
                              .arg(heads.size())
                              .arg(rowsText.join(QStringLiteral(", "))));
            } else {
                const Member& head = *heads.first();
                if (!headNames.value(p.idid).contains(p.name.simplified()))
                    check.add(nullptr, RegisterCheck::MembersPage, chapter, QString::number(head.rand),
                              QStringLiteral("NUME"), FindingKind::Name, p.name, head.name,
                              QStringLiteral("Pozitia este pe numele \"%1\", iar capul de gospodarie este \"%2\". "
                                             "Modificati capul de gospodarie in Cap.1 si memorati.")
                                  .arg(p.name, head.name));
                if (!headCodes.value(p.idid).contains(p.code))
                    check.add(nullptr, RegisterCheck::MembersPage, chapter, QString::number(head.rand),
                              QStringLiteral("CNP"), FindingKind::Name, p.code, head.cnp,
                              QStringLiteral("Pozitia are CNP-ul \"%1\", iar capul de gospodarie \"%2\". Modificati "
                                             "capul de gospodarie in Cap.1 si memorati.")
                                  .arg(p.code, head.cnp));
            }
            for (const Member& m : people) {
                if (!CnpCheck::GetCorect(m.cnp, true))
                    check.add(nullptr, RegisterCheck::MembersPage, chapter, QString::number(m.rand),
                              QStringLiteral("CNP"), FindingKind::Cnp, m.cnp, {},
                              QStringLiteral("CNP-ul %1 al lui %2 (randul %3) nu este corect. Corectati-l in Cap.1.")
                                  .arg(m.cnp, m.name)
                                  .arg(m.rand));
                if (!m.living || m.cnp.isEmpty())
                    continue;
                QStringList others;
                for (qint64 other : holders.value(m.cnp))
                    if (other != p.idid)
                        others << placeOfOther(other);
                if (!others.isEmpty())
                    check.add(nullptr, RegisterCheck::MembersPage, chapter, QString::number(m.rand),
                              QStringLiteral("CNP"), FindingKind::SharedCnp, m.cnp, {},
                              QStringLiteral("CNP-ul %1 al lui %2 (randul %3) apare si la: %4. O persoana este "
                                             "trecuta la o singura pozitie; corectati una dintre ele.")
                                  .arg(m.cnp, m.name)
                                  .arg(m.rand)
                                  .arg(others.join(QStringLiteral("; "))));
            }
        }
        if (step)
            step(++done, static_cast<int>(positions.size()));
    }

    if (selection.idid == 0)
        ActionLog::WriteLog(db, QStringLiteral("Verificare registru %1: %2 pozitii, %3 constatari")
                                    .arg(year)
                                    .arg(positions.size())
                                    .arg(out.size()));
    return out;
}
