#include "reports/TotalsQuery.h"

#include "editor/ChapterQuery.h"
#include "store/Schema.h"

#include <stdexcept>

namespace {

// The chapters of the totals workbook in sheet order, and the columns summed where not all of them
// are: chapter 2a is totalled by where the land lies, in the locality and inside or outside it.
struct SheetChoice {
    const char* chapter;
    const char* sheet;
    QStringList fields;
};

const QList<SheetChoice>& choices() {
    static const QList<SheetChoice> list = {
        {"2a", "Cap.2a)", {"LOC", "INTRA", "EXTRA"}},
        {"3", "Cap.3", {}},
        {"4a", "Cap.4a)", {}},
        {"4b", "Cap.4b)", {}},
        {"4c", "Cap.4c)", {}},
        {"5a", "Cap.5a)", {}},
        {"5b", "Cap.5b)", {}},
        {"5c", "Cap.5c)", {}},
        {"5d", "Cap.5d)", {}},
        {"6", "Cap.6", {}},
        {"7", "Cap.7", {}},
        {"8", "Cap.8", {}},
        {"9", "Cap.9", {}},
        {"10a", "Cap.10a)", {}},
        {"10b", "Cap.10b)", {}},
    };
    return list;
}

// Stored units to printed ones: square metres to hectares, hundredths and grams to their unit.
qint64 scaleOf(CellKind kind) {
    switch (kind) {
    case CellKind::AreaHa:
        return 10000;
    case CellKind::Hundredths:
        return 100;
    case CellKind::Thousandths:
        return 1000;
    default:
        return 1;
    }
}

QList<TotalsSheet> buildSheets() {
    QList<TotalsSheet> sheets;
    for (const SheetChoice& c : choices()) {
        const ChapterLayout* layout = ChapterLayout::named(QString::fromLatin1(c.chapter));
        if (!layout)
            throw std::logic_error("totals of a chapter without layout");
        TotalsSheet s{QString::fromLatin1(c.sheet), layout, {}};
        for (int col = 0; col < layout->columns.size(); ++col) {
            const GridColumn& g = layout->columns.at(col);
            if (!layout->isValueColumn(col) || g.kind == CellKind::AreaAri || g.kind == CellKind::Text ||
                g.mode != FieldMode::Numbered)
                continue;
            if (!c.fields.isEmpty() && !c.fields.contains(g.field))
                continue;
            s.columns << TotalsColumn{g.field, scaleOf(g.kind), col};
        }
        sheets << s;
    }
    return sheets;
}

// " AND IDID IN (...)" when the selection is narrowed, its values appended to `params`.
QString selectionSql(const TotalsSelection& s, QVariantList& params) {
    return s.narrowed() ? QStringLiteral(" AND ") + ChapterQuery::positionsIn(QStringLiteral("IDID"), s, params)
                        : QString();
}

const ChapterLayout& buildings() {
    const ChapterLayout* l = ChapterLayout::named(QStringLiteral("11"));
    if (!l)
        throw std::logic_error("no layout of chapter 11");
    return *l;
}

QString buildingField(const QString& code) {
    const ChapterLayout& l = buildings();
    for (int col = 0; col < l.columns.size(); ++col) {
        if (l.columns.at(col).kind == CellKind::ByRow)
            return l.fieldAt(col, l.rowOf(code), 0); // numbered: the same field in every year
    }
    throw std::logic_error("chapter 11 without its value column");
}

} // namespace

QString TotalsSheet::marker(const TotalsColumn& column, int row) {
    return QStringLiteral("#%1T%2").arg(column.field).arg(row);
}

const QList<TotalsSheet>& TotalsQuery::sheets() {
    static const QList<TotalsSheet> list = buildSheets();
    return list;
}

TotalsQuery::Statement TotalsQuery::chapterSums(const TotalsSheet& sheet, int year, const TotalsSelection& selection) {
    QStringList sums;
    for (int r = 0; r < sheet.layout->rows.size(); ++r) {
        for (const TotalsColumn& c : sheet.columns)
            sums << QStringLiteral("SUM(%1)").arg(quoted(sheet.layout->fieldAt(c.gridColumn, r, year)));
    }
    Statement s;
    s.params << year;
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE ANUL = ?")
                .arg(sums.join(QStringLiteral(", ")), quoted(sheet.layout->table)) +
            selectionSql(selection, s.params);
    return s;
}

QList<TotalsQuery::House> TotalsQuery::houses() {
    QList<House> list;
    const ChapterLayout& l = buildings();
    for (int r = 1; r < l.rows.size(); ++r) {
        if (l.rows.at(r).valueKind == CellKind::MaterialCode)
            list << House{l.rows.at(r - 1).code, l.rows.at(r).code};
    }
    return list;
}

QStringList TotalsQuery::annexes() {
    QStringList codes;
    const ChapterLayout& l = buildings();
    for (int r = 0; r < l.rows.size(); ++r) {
        const bool houseArea = r + 1 < l.rows.size() && l.rows.at(r + 1).valueKind == CellKind::MaterialCode;
        if (l.rows.at(r).valueKind == CellKind::Hundredths && !houseArea)
            codes << l.rows.at(r).code;
    }
    return codes;
}

TotalsQuery::Statement TotalsQuery::houseCounts(const House& house, int year, const TotalsSelection& selection) {
    const QString area = quoted(buildingField(house.area));
    const QString material = quoted(buildingField(house.material));
    Statement s;
    s.params << year;
    s.sql = QStringLiteral("SELECT %1, COUNT(*), SUM(%2) FROM %3 WHERE ANUL = ? AND %2 > 0")
                .arg(material, area, quoted(buildings().table)) +
            selectionSql(selection, s.params) + QStringLiteral(" GROUP BY %1").arg(material);
    return s;
}

TotalsQuery::Statement TotalsQuery::annexCounts(int year, const TotalsSelection& selection) {
    QStringList parts;
    for (const QString& code : annexes()) {
        const QString f = quoted(buildingField(code));
        parts << QStringLiteral("SUM(CASE WHEN %1 > 0 THEN 1 ELSE 0 END), SUM(CASE WHEN %1 > 0 THEN %1 ELSE 0 END)")
                     .arg(f);
    }
    Statement s;
    s.params << year;
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE ANUL = ?")
                .arg(parts.join(QStringLiteral(", ")), quoted(buildings().table)) +
            selectionSql(selection, s.params);
    return s;
}

TotalsQuery::Statement TotalsQuery::volumes(const TotalsSelection& selection) {
    Statement s;
    s.sql = QStringLiteral("SELECT V.LOCALIT, V.TIPRA, V.VOLUM, COUNT(I.POZ) AS NRPOZ FROM VOLUME V"
                           " JOIN IDENTIFICARE I ON I.IDVOL = V.IDVOL WHERE 1 = 1");
    if (selection.localit) {
        s.sql += QStringLiteral(" AND V.LOCALIT = ?");
        s.params << *selection.localit;
    }
    if (selection.tipra) {
        s.sql += QStringLiteral(" AND V.TIPRA = ?");
        s.params << *selection.tipra;
    }
    s.sql += QStringLiteral(" GROUP BY V.LOCALIT, V.TIPRA, V.VOLUM ORDER BY V.LOCALIT, V.TIPRA, V.VOLUM");
    return s;
}
