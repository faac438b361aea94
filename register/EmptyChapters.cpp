#include "register/EmptyChapters.h"

#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QStringList>

namespace {

const QString kMembersTable = QStringLiteral("CAP1");
const QString kForestTable = QStringLiteral("CAP2C");
constexpr int kForestRows = 20;

// "SELECT 2010 AS ANUL UNION ALL SELECT 2011 ...": a row per year, in portable SQL.
QString numberRows(const QString& column, const QList<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QStringLiteral("SELECT %1 AS %2").arg(n).arg(column);
    return parts.join(QStringLiteral(" UNION ALL "));
}

QList<int> forestRowNumbers() {
    QList<int> n;
    for (int r = 1; r <= kForestRows; ++r)
        n << r;
    return n;
}

bool isFormChapter(const Table& t) {
    return t.keyColumns == QStringList{QStringLiteral("IDID"), QStringLiteral("ANUL")};
}

// A blank value of a column: 0 for numbers, an empty text, no date.
QString blankValue(const Column& c) {
    switch (c.type) {
    case ColumnType::Decimal:
        return QStringLiteral("0");
    case ColumnType::Char:
        return QStringLiteral("''");
    case ColumnType::Date:
        return QStringLiteral("NULL");
    }
    return QStringLiteral("NULL");
}

// The value a created row gets in a column: the key columns come from the row sources, the head
// of the household is described, everything else is blank.
QString valueFor(const Table& t, const Column& c) {
    if (c.name == QLatin1String("IDID"))
        return QStringLiteral("P.IDID");
    if (c.name == QLatin1String("ANUL"))
        return QStringLiteral("Y.ANUL");
    if (t.name == kMembersTable) {
        static const QHash<QString, QString> head = {
            {QStringLiteral("RAND"), QStringLiteral("1")},
            {QStringLiteral("DECEDAT"), QStringLiteral("'NU'")},
            {QStringLiteral("CODSEX"), QStringLiteral("'1'")},
            {QStringLiteral("COD"), QStringLiteral("'1'")},
            {QStringLiteral("DENUM"), QLatin1Char('\'') + Schema::KinshipNames().first() + QLatin1Char('\'')}};
        const auto it = head.constFind(c.name);
        if (it != head.cend())
            return it.value();
    }
    if (t.name == kForestTable && c.name == QLatin1String("RAND"))
        return QStringLiteral("R.RAND");
    return blankValue(c);
}

QString insertSql(const Table& t, const QString& positions) {
    QStringList cols;
    QStringList values;
    for (const Column& c : t.columns) {
        cols << quoted(c.name);
        values << valueFor(t, c);
    }
    QString sources = QStringLiteral("(%1) P").arg(positions);
    if (t.hasColumn(QStringLiteral("ANUL")))
        sources += QStringLiteral(", (%1) Y").arg(numberRows(QStringLiteral("ANUL"), RegisterPeriod::years()));
    if (t.name == kForestTable)
        sources += QStringLiteral(", (%1) R").arg(numberRows(QStringLiteral("RAND"), forestRowNumbers()));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(quoted(t.name), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), sources);
}

} // namespace

int EmptyChapters::rowsPerPosition(const QString& table) {
    const Table* t = Schema::find(table);
    if (!t)
        return 0;
    if (t->name == kForestTable)
        return kForestRows;
    if (t->name == kMembersTable || isFormChapter(*t))
        return static_cast<int>(RegisterPeriod::years().size());
    return 0;
}

void EmptyChapters::create(Database& db, const QString& positions, const QVariantList& params, Members members,
                           const QStringList& writtenByCaller) {
    Database::Transaction tx(db);
    for (const Table& t : Schema::tables()) {
        if (rowsPerPosition(t.name) == 0 || writtenByCaller.contains(t.name, Qt::CaseInsensitive))
            continue;
        if (t.name == kMembersTable && members == Members::Skip)
            continue;
        db.exec(insertSql(t, positions), params);
    }
    tx.commit();
}
