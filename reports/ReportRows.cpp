#include "reports/ReportRows.h"

#include "store/Cursor.h"

ListReportRows::ListReportRows(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

bool ListReportRows::next() {
    if (m_at < m_rows.size())
        ++m_at;
    return m_at < m_rows.size();
}

QVariant ListReportRows::value(int column) const {
    if (m_at < 0 || m_at >= m_rows.size())
        return {};
    return m_rows[m_at].value(column);
}

GeneratedReportRows::GeneratedReportRows(QStringList columns, Producer produce)
    : m_columns(std::move(columns)), m_produce(std::move(produce)) {}

bool GeneratedReportRows::next() {
    if (!m_produce)
        return false;
    m_values.clear();
    if (m_produce(m_at + 1, m_values)) {
        ++m_at;
        return true;
    }
    m_produce = nullptr;
    return false;
}

QVariant GeneratedReportRows::value(int column) const {
    return m_values.value(column);
}

CursorReportRows::CursorReportRows(Cursor& cursor) : m_cursor(cursor) {}

QStringList CursorReportRows::columns() const {
    QStringList names;
    for (int i = 0; i < m_cursor.fieldCount(); ++i)
        names << m_cursor.fieldName(i);
    return names;
}

bool CursorReportRows::next() {
    return m_cursor.next();
}

QVariant CursorReportRows::value(int column) const {
    return m_cursor.value(column);
}
