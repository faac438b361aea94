#include "editor/ChapterQuery.h"

#include "editor/GridCells.h"
#include "store/Schema.h"

#include <stdexcept>

namespace {

// "IDID IN (...)" for the selection's positions, its values appended to `params`.
QString selectionSql(const QString& ididColumn, const ChapterQuery::Selection& s, QVariantList& params) {
    return ChapterQuery::positionsIn(ididColumn, s, params);
}

QString compareSql(ChapterQuery::Compare c) {
    switch (c) {
    case ChapterQuery::Compare::Equal:
        return QStringLiteral("=");
    case ChapterQuery::Compare::NotEqual:
        return QStringLiteral("<>");
    case ChapterQuery::Compare::Less:
        return QStringLiteral("<");
    case ChapterQuery::Compare::LessOrEqual:
        return QStringLiteral("<=");
    case ChapterQuery::Compare::Greater:
        return QStringLiteral(">");
    case ChapterQuery::Compare::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    throw std::invalid_argument("unknown comparison");
}

struct NumericCell {
    int row;
    int column;
    QString field;
};

// The numeric cells the table keeps for the year, of one grid row or (row < 0) of all rows.
QList<NumericCell> numericCells(const ChapterLayout& l, int year, int row = -1) {
    QList<NumericCell> cells;
    for (int r = 0; r < l.rows.size(); ++r) {
        if (row >= 0 && r != row)
            continue;
        for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, year)) {
            if (cell.kind != CellKind::Text)
                cells << NumericCell{r, cell.column, cell.field};
        }
    }
    return cells;
}

} // namespace

ChapterValues ChapterQuery::sums(Database& db, const ChapterLayout& layout, int year, const Selection& selection) {
    ChapterValues totals(layout, year);
    QVariantList params;
    if (layout.yearly) {
        // One row per position and year: every cell is a column of it.
        const QList<NumericCell> cells = numericCells(layout, year);
        QStringList sums;
        for (const NumericCell& c : cells)
            sums << QStringLiteral("SUM(%1)").arg(quoted(c.field));
        params << year;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ANUL = ? AND %3")
                                .arg(sums.join(QStringLiteral(", ")), quoted(layout.table),
                                     selectionSql(QStringLiteral("IDID"), selection, params));
        Cursor c = db.query(sql, params);
        if (c.next()) {
            for (int i = 0; i < cells.size(); ++i)
                totals.setNumberAt(cells.at(i).row, cells.at(i).column, c.value(i).toLongLong());
        }
        return totals;
    }
    // Rows kept for all years: the row number says the grid row, the same columns in every row.
    const QList<NumericCell> cells = numericCells(layout, year, 0);
    QStringList sums;
    for (const NumericCell& c : cells)
        sums << QStringLiteral("SUM(%1)").arg(quoted(c.field));
    params << layout.rows.size();
    const QString sql = QStringLiteral("SELECT RAND, %1 FROM %2 WHERE RAND BETWEEN 1 AND ? AND %3 GROUP BY RAND")
                            .arg(sums.join(QStringLiteral(", ")), quoted(layout.table),
                                 selectionSql(QStringLiteral("IDID"), selection, params));
    Cursor c = db.query(sql, params);
    while (c.next()) {
        const int row = static_cast<int>(c.value(0).toLongLong()) - 1;
        for (int i = 0; i < cells.size(); ++i)
            totals.setNumberAt(row, cells.at(i).column, c.value(i + 1).toLongLong());
    }
    return totals;
}

QList<qint64> ChapterQuery::positions(Database& db, const ChapterLayout& layout, int year, const Selection& selection,
                                      const QList<Condition>& conditions) {
    QVariantList params;
    QString join;
    if (layout.yearly) {
        join = QStringLiteral(" LEFT JOIN %1 T ON T.IDID = P.IDID AND T.ANUL = ?").arg(quoted(layout.table));
        params << year;
    }
    QStringList where;
    QVariantList whereParams;
    for (int i = 0; i < conditions.size(); ++i) {
        const Condition& cond = conditions.at(i);
        const int row = layout.rowOf(cond.rowCode);
        const int column = layout.valueColumn(cond.column);
        const QString field = layout.fieldAt(column, row, year);
        if (row < 0 || column < 0 || field.isEmpty())
            throw std::out_of_range("condition on a cell the chapter does not keep");
        const bool text = layout.kindAt(column, row) == CellKind::Text;
        QString alias = QStringLiteral("T");
        if (!layout.yearly) {
            // One joined row per condition: each may name another row number.
            alias = QStringLiteral("T%1").arg(i);
            join +=
                QStringLiteral(" LEFT JOIN %1 %2 ON %2.IDID = P.IDID AND %2.RAND = ?").arg(quoted(layout.table), alias);
            params << row + 1;
        }
        where << QStringLiteral("COALESCE(%1.%2, %3) %4 ?")
                     .arg(alias, quoted(field), text ? QStringLiteral("''") : QStringLiteral("0"),
                          compareSql(cond.compare));
        // A null text or no value would be bound as NULL and compare with nothing: it stands for
        // empty or 0, as a missing row reads.
        if (text) {
            const QString value = cond.value.toString();
            whereParams << (value.isNull() ? QStringLiteral("") : value);
        } else {
            whereParams << (cond.value.isValid() ? cond.value : QVariant(0));
        }
    }
    QString sql = QStringLiteral("SELECT P.IDID FROM IDENTIFICARE P") + join + QStringLiteral(" WHERE ") +
                  selectionSql(QStringLiteral("P.IDID"), selection, params);
    for (const QString& w : where)
        sql += QStringLiteral(" AND ") + w;
    sql += QStringLiteral(" ORDER BY P.IDID");
    Cursor c = db.query(sql, params + whereParams);
    QList<qint64> out;
    while (c.next())
        out << c.value(0).toLongLong();
    return out;
}

int ChapterQuery::copyYear(Database& db, const ChapterLayout& layout, int fromYear, int toYear,
                           const Selection& selection) {
    if (fromYear == toYear)
        return 0;
    const QString table = quoted(layout.table);
    Database::Transaction tx(db);
    int written = 0;
    if (!layout.yearly) {
        // The rows serve every year; only the columns kept per year are copied, on each row.
        QStringList sets;
        for (const GridCells::StoredCell& cell : GridCells::storedCells(layout, 0, toYear)) {
            const QString from = layout.fieldAt(cell.column, 0, fromYear);
            if (!from.isEmpty() && from != cell.field)
                sets << QStringLiteral("%1 = %2").arg(quoted(cell.field), quoted(from));
        }
        if (!sets.isEmpty()) {
            QVariantList params;
            const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                       .arg(table, sets.join(QStringLiteral(", ")),
                                            selectionSql(QStringLiteral("IDID"), selection, params));
            written = db.exec(update, params);
        }
        tx.commit();
        return written;
    }

    QStringList fields;
    for (int r = 0; r < layout.rows.size(); ++r) {
        for (const GridCells::StoredCell& cell : GridCells::storedCells(layout, r, toYear))
            fields << quoted(cell.field);
    }
    // Rows the target year already has take the source values...
    QVariantList params{fromYear, toYear, fromYear};
    const QString update =
        QStringLiteral("UPDATE %1 SET (%2) = (SELECT %2 FROM %1 F WHERE F.IDID = %1.IDID AND F.ANUL = ?)"
                       " WHERE ANUL = ? AND EXISTS (SELECT 1 FROM %1 F WHERE F.IDID = %1.IDID AND F.ANUL = ?) AND %3")
            .arg(table, fields.join(QStringLiteral(", ")), selectionSql(QStringLiteral("IDID"), selection, params));
    written = db.exec(update, params);
    // ...and the missing ones are made from them, the columns the chapter does not show being
    // zeros and empty texts as in a new position's rows.
    QStringList columns{QStringLiteral("IDID"), QStringLiteral("ANUL")};
    QStringList values{QStringLiteral("F.IDID"), QStringLiteral("?")};
    QVariantList insertParams{toYear};
    for (const Column& c : Schema::table(layout.table).columns) {
        const QString name = quoted(c.name);
        if (c.name.compare(QLatin1String("IDID"), Qt::CaseInsensitive) == 0 ||
            c.name.compare(QLatin1String("ANUL"), Qt::CaseInsensitive) == 0)
            continue;
        if (fields.contains(name)) {
            columns << name;
            values << QStringLiteral("F.") + name;
        } else if (c.type == ColumnType::Decimal || c.type == ColumnType::Char) {
            columns << name;
            values << QStringLiteral("?");
            insertParams << (c.type == ColumnType::Decimal ? QVariant(0) : QVariant(QString()));
        }
    }
    insertParams << fromYear << toYear;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 F WHERE F.ANUL = ? AND NOT EXISTS "
                                          "(SELECT 1 FROM %1 X WHERE X.IDID = F.IDID AND X.ANUL = ?) AND %4")
                               .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                    selectionSql(QStringLiteral("F.IDID"), selection, insertParams));
    written += db.exec(insert, insertParams);
    tx.commit();
    return written;
}

QString ChapterQuery::positionsIn(const QString& ididColumn, const Selection& s, QVariantList& params) {
    QString sql =
        ididColumn + QStringLiteral(" IN (SELECT I.IDID FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL"
                                    " WHERE 1 = 1");
    if (s.localit) {
        sql += QStringLiteral(" AND V.LOCALIT = ?");
        params << *s.localit;
    }
    if (s.tipra) {
        sql += QStringLiteral(" AND V.TIPRA = ?");
        params << *s.tipra;
    }
    if (s.volum) {
        sql += QStringLiteral(" AND V.VOLUM = ?");
        params << *s.volum;
    }
    if (s.poz) {
        sql += QStringLiteral(" AND I.POZ = ?");
        params << *s.poz;
    }
    return sql + QLatin1Char(')');
}
