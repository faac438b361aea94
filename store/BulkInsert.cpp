#include "store/BulkInsert.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/ValueFit.h"

#include <QSqlError>

namespace {

QString quoted(const QString& identifier) {
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

} // namespace

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : m_table(table), m_query(db.connection()) {
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Nu exista coloane de scris in %1.").arg(table));
    const Table* layout = Schema::find(table);
    QStringList names;
    for (const QString& c : columns) {
        m_columns << (layout ? layout->column(c) : nullptr);
        names << quoted(c);
    }
    const QString marks = QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(", ");
    if (!m_query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks)))
        throw DbError::fromEngine(m_query.lastError());
}

void BulkInsert::add(const QVariantList& values) {
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("Randul pentru %1 are %2 valori in loc de %3.")
                          .arg(m_table)
                          .arg(values.size())
                          .arg(m_columns.size()));
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, fitted(m_columns.at(i), values.at(i)));
    if (!m_query.exec())
        throw DbError::fromEngine(m_query.lastError());
    ++m_count;
}

QVariant BulkInsert::fitted(const Column* column, const QVariant& value) const {
    if (!column)
        return value;
    // What already fits is bound as it is: fitting turns every number into text and back, which
    // would make it the largest cost of a load.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (column->type == ColumnType::Decimal && ValueFit::fitsDigits(value.toLongLong(), column->width))
            return value;
        break;
    case QMetaType::QString:
        if (column->type == ColumnType::Char) {
            const QString& text = *static_cast<const QString*>(value.constData());
            if (text.size() <= column->width && !text.endsWith(u' '))
                return value;
        }
        break;
    default:
        break;
    }
    return ValueFit::fit(*column, m_table, value);
}
