#include "editor/ChapterStore.h"

#include "editor/CellLimits.h"
#include "editor/GridCells.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/WriteBatch.h"

#include <QSet>

#include <optional>

namespace {

const QString kIdid = QStringLiteral("IDID");
const QString kAnul = QStringLiteral("ANUL");
const QString kRand = QStringLiteral("RAND");

void readRow(ChapterValues& values, const Cursor& c, int row) {
    for (const GridCells::StoredCell& cell : GridCells::storedCells(values.layout(), row, values.year())) {
        if (cell.kind == CellKind::Text)
            values.setTextAt(row, cell.column, c.text(cell.field));
        else
            values.setNumberAt(row, cell.column, c.integer(cell.field));
    }
}

// The same from a row read as texts, its columns by upper-case name (the engine's text of a
// number, as Cursor::integer reads it).
void readRow(ChapterValues& values, const QHash<QString, qsizetype>& at, const QStringList& row, int r) {
    for (const GridCells::StoredCell& cell : GridCells::storedCells(values.layout(), r, values.year())) {
        const qsizetype i = at.value(cell.field.toUpper(), -1);
        const QString v = i >= 0 ? row.at(i) : QString();
        if (cell.kind == CellKind::Text) {
            values.setTextAt(r, cell.column, v);
            continue;
        }
        bool ok = false;
        qint64 n = v.toLongLong(&ok);
        if (!ok) {
            const double d = v.toDouble(&ok);
            n = ok ? static_cast<qint64>(d) : 0;
        }
        values.setNumberAt(r, cell.column, n);
    }
}

// The table columns of grid rows first .. last with their values, every number checked against
// its column before anything is written.
RowValues rowValues(const ChapterValues& values, int first, int last) {
    const ChapterLayout& l = values.layout();
    RowValues out;
    for (int r = first; r <= last; ++r) {
        for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, values.year())) {
            if (cell.kind == CellKind::Text) {
                out << qMakePair(cell.field, QVariant(values.textAt(r, cell.column)));
                continue;
            }
            const qint64 n = values.numberAt(r, cell.column);
            if (!CellLimits::storedFits(l, cell.column, r, n))
                throw DbError(CellLimits::tooLargeMessage(l, cell.column, r));
            out << qMakePair(cell.field, QVariant(n));
        }
    }
    return out;
}

// The kept cells of every row of a yearly chapter for the year, worked out once for many rows.
struct Kept {
    int row;
    GridCells::StoredCell cell;
    std::optional<qint64> largest;
};
QList<Kept> keptCells(const ChapterLayout& l, int year) {
    QList<Kept> kept;
    for (int r = 0; r < l.rows.size(); ++r) {
        for (GridCells::StoredCell& cell : GridCells::storedCells(l, r, year))
            kept << Kept{r, cell, CellLimits::largestStored(l, cell.column, r)};
    }
    return kept;
}

} // namespace

QList<QPair<qint64, ChapterValues>> ChapterStore::loadYear(Database& db, int year, const ChapterLayout& layout) {
    QList<QPair<qint64, ChapterValues>> rows;
    eachOfYear(db, year, layout,
               [&](qint64 idid, ChapterValues& values) { rows << qMakePair(idid, std::move(values)); });
    return rows;
}

void ChapterStore::eachOfYear(Database& db, int year, const ChapterLayout& layout,
                              const std::function<void(qint64, ChapterValues&)>& take) {
    const QList<Kept> kept = keptCells(layout, year);
    // A chapter kept for all years has one table row per grid row (RAND), gathered by position.
    Cursor c = layout.yearly
                   ? db.query(QStringLiteral("SELECT * FROM %1 WHERE ANUL = ? ORDER BY IDID").arg(quoted(layout.table)),
                              {year})
                   : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY IDID, RAND").arg(quoted(layout.table)));
    QList<int> fieldAt; // cursor field of each kept cell
    const ChapterValues blank(layout, year);
    ChapterValues v = blank;
    qint64 gathered = -1; // the position whose rows kept for all years are being gathered
    while (c.next()) {
        if (fieldAt.isEmpty()) {
            QHash<QString, int> byName;
            for (int i = 0; i < c.fieldCount(); ++i)
                byName.insert(c.fieldName(i).toUpper(), i);
            for (const Kept& k : kept)
                fieldAt << byName.value(k.cell.field.toUpper(), -1);
        }
        const qint64 idid = c.integer(kIdid);
        int only = -1; // the grid row of a table row kept for all years
        if (!layout.yearly) {
            const qint64 rand = c.integer(kRand);
            if (rand < 1 || rand > layout.rows.size())
                continue;
            only = static_cast<int>(rand - 1);
            if (gathered != idid) {
                if (gathered >= 0)
                    take(gathered, v);
                v = blank;
                gathered = idid;
            }
        } else {
            v = blank;
        }
        for (int i = 0; i < kept.size(); ++i) {
            const Kept& k = kept.at(i);
            if (only >= 0 && k.row != only)
                continue;
            const QVariant value = fieldAt.at(i) < 0 ? QVariant() : c.value(fieldAt.at(i));
            if (k.cell.kind == CellKind::Text) {
                v.setTextAt(k.row, k.cell.column, value.toString());
            } else {
                bool ok = false;
                qint64 n = value.toLongLong(&ok);
                if (!ok)
                    n = static_cast<qint64>(value.toDouble());
                v.setNumberAt(k.row, k.cell.column, n);
            }
        }
        if (layout.yearly)
            take(idid, v);
    }
    if (gathered >= 0)
        take(gathered, v);
}

void ChapterStore::updateMany(Database& db, const ChapterLayout& layout,
                              const QList<QPair<qint64, ChapterValues>>& rows) {
    if (rows.isEmpty())
        return;
    const int year = rows.first().second.year();
    const QList<Kept> kept = keptCells(layout, year);
    QStringList sets;
    for (const Kept& k : kept)
        sets << quoted(k.cell.field) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE IDID = ? AND ANUL = ?")
                            .arg(quoted(layout.table), sets.join(QStringLiteral(", ")));
    QList<QVariantList> params;
    params.reserve(rows.size());
    for (const auto& [idid, values] : rows) {
        QVariantList p;
        p.reserve(kept.size() + 2);
        for (const Kept& k : kept) {
            if (k.cell.kind == CellKind::Text) {
                p << values.textAt(k.row, k.cell.column);
                continue;
            }
            const qint64 n = values.numberAt(k.row, k.cell.column);
            if (!CellLimits::storedFits(k.largest, n))
                throw DbError(CellLimits::tooLargeMessage(layout, k.cell.column, k.row));
            p << n;
        }
        p << idid << values.year();
        params << p;
    }
    for (const QVariantList& p : params)
        db.exec(sql, p);
}

ChapterValues ChapterStore::load(Database& db, qint64 idid, int year, const ChapterLayout& layout) {
    return read(db, idid, year, layout, QString());
}

ChapterValues ChapterStore::loadLocked(Database& db, qint64 idid, int year, const ChapterLayout& layout) {
    if (!db.isServer()) {
        lock(db, idid, year, layout);
        return load(db, idid, year, layout);
    }
    return read(db, idid, year, layout, QStringLiteral(" FOR UPDATE"));
}

namespace {

// Whether the tables' rows can be read side by side as one row (on a server, one round trip): every one kept by year,
// and no column name but the key in two of them.
bool readTogether(const std::vector<const ChapterLayout*>& layouts) {
    QSet<QString> seen;
    for (const ChapterLayout* l : layouts) {
        if (!l->yearly)
            return false;
        for (const Column& c : Schema::table(l->table).columns) {
            if (c.name == kIdid || c.name == kAnul)
                continue;
            if (seen.contains(c.name))
                return false;
            seen.insert(c.name);
        }
    }
    return true;
}

} // namespace

std::vector<ChapterStore::Locked> ChapterStore::loadLocked(Database& db, qint64 idid, int year,
                                                           const std::vector<const ChapterLayout*>& layouts) {
    std::vector<Locked> out;
    out.reserve(layouts.size());
    if (db.isServer() && readTogether(layouts)) {
        QStringList tables, where;
        QVariantList params;
        for (size_t i = 0; i < layouts.size(); ++i) {
            tables << QStringLiteral("%1 T%2").arg(quoted(layouts[i]->table)).arg(i);
            where << QStringLiteral("T%1.IDID = ? AND T%1.ANUL = ?").arg(i);
            params << idid << year;
        }
        QStringList names;
        const QStringList row =
            db.firstRow(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE")
                            .arg(tables.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                        params, &names);
        if (!row.isEmpty()) {
            QHash<QString, qsizetype> at;
            for (qsizetype i = 0; i < names.size(); ++i)
                at.insert(names.at(i), i);
            for (const ChapterLayout* l : layouts) {
                ChapterValues values(*l, year);
                for (int r = 0; r < l->rows.size(); ++r)
                    readRow(values, at, row, r);
                out.push_back({std::move(values), true});
            }
            return out;
        }
        // A row is missing: each chapter on its own, the missing one read as empty.
    }
    for (const ChapterLayout* l : layouts) {
        if (db.isServer()) {
            int found = 0;
            ChapterValues values = read(db, idid, year, *l, QStringLiteral(" FOR UPDATE"), &found);
            out.push_back({std::move(values), found > 0});
        } else {
            const bool found = lock(db, idid, year, *l) > 0;
            out.push_back({load(db, idid, year, *l), found});
        }
    }
    return out;
}

ChapterValues ChapterStore::read(Database& db, qint64 idid, int year, const ChapterLayout& layout,
                                 const QString& lockClause, int* rowsRead) {
    ChapterValues values(layout, year);
    int dummy = 0;
    int& count = rowsRead ? *rowsRead : dummy;
    if (!layout.yearly) {
        Cursor c = db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? ORDER BY RAND").arg(quoted(layout.table)) +
                                lockClause,
                            {idid});
        while (c.next()) {
            const qint64 rand = c.integer(kRand);
            ++count;
            if (rand >= 1 && rand <= layout.rows.size())
                readRow(values, c, static_cast<int>(rand - 1));
        }
        return values;
    }
    Cursor c =
        db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? AND ANUL = ?").arg(quoted(layout.table)) + lockClause,
                 {idid, year});
    if (c.next()) {
        ++count;
        for (int r = 0; r < layout.rows.size(); ++r)
            readRow(values, c, r);
    }
    return values;
}

int ChapterStore::lock(Database& db, qint64 idid, int year, const ChapterLayout& layout) {
    if (!layout.yearly)
        return db.exec(QStringLiteral("UPDATE %1 SET IDID = IDID WHERE IDID = ?").arg(quoted(layout.table)), {idid});
    return db.exec(QStringLiteral("UPDATE %1 SET IDID = IDID WHERE IDID = ? AND ANUL = ?").arg(quoted(layout.table)),
                   {idid, year});
}

bool ChapterStore::exists(Database& db, qint64 idid, int year, const ChapterLayout& layout) {
    if (!layout.yearly)
        return db
            .scalar(
                QStringLiteral("SELECT 1 FROM %1 WHERE IDID = ? AND RAND BETWEEN 1 AND ?").arg(quoted(layout.table)),
                {idid, layout.rows.size()})
            .isValid();
    return db
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE IDID = ? AND ANUL = ?").arg(quoted(layout.table)), {idid, year})
        .isValid();
}

bool ChapterStore::save(Database& db, qint64 idid, const ChapterValues& values) {
    const ChapterLayout& l = values.layout();
    const int last = int(l.rows.size()) - 1;
    bool created = false;
    if (l.yearly) {
        // One row: its update stands alone; only the making of a missing row needs a transaction
        // (updateOrCreate opens one), which on a server costs round trips of its own.
        const RowValues row = rowValues(values, 0, last);
        return ChapterStore::updateOrCreate(db, l.table, row, QStringLiteral("IDID = ? AND ANUL = ?"),
                                            {{kIdid, idid}, {kAnul, values.year()}});
    }
    QList<RowValues> rows;
    for (int r = 0; r <= last; ++r)
        rows << rowValues(values, r, r);
    Database::Transaction tx(db);
    for (int r = 0; r <= last; ++r)
        created = ChapterStore::updateOrCreate(db, l.table, rows.at(r), QStringLiteral("IDID = ? AND RAND = ?"),
                                               {{kIdid, idid}, {kRand, r + 1}}) ||
                  created;
    tx.commit();
    return created;
}

int ChapterStore::save(WriteBatch& batch, qint64 idid, const ChapterValues& values, bool found, bool& created) {
    const ChapterLayout& l = values.layout();
    if (!l.yearly || !found) {
        created = save(batch.database(), idid, values) || created;
        return -1;
    }
    return batch.update(l.table, rowValues(values, 0, int(l.rows.size()) - 1), QStringLiteral("IDID = ? AND ANUL = ?"),
                        {idid, values.year()});
}

bool ChapterStore::updateOrCreate(Database& db, const QString& table, const RowValues& values, const QString& where,
                                  const RowValues& key) {
    QVariantList params;
    for (const auto& k : key)
        params << k.second;
    if (db.update(table, values, where, params) > 0)
        return false;
    Database::Transaction tx(db);
    createRow(db, table, key);
    db.update(table, values, where, params);
    tx.commit();
    return true;
}

void ChapterStore::createRow(Database& db, const QString& table, const RowValues& key) {
    RowValues row = key;
    for (const Column& c : Schema::table(table).columns) {
        bool isKey = false;
        for (const auto& k : key)
            isKey = isKey || k.first.compare(c.name, Qt::CaseInsensitive) == 0;
        if (isKey)
            continue;
        if (c.type == ColumnType::Decimal)
            row << qMakePair(c.name, QVariant(0));
        else if (c.type == ColumnType::Char)
            row << qMakePair(c.name, QVariant(QString()));
    }
    db.insert(table, row);
}
