#include "store/WriteBatch.h"

int WriteBatch::add(const QString& sql, const QVariantList& params, const QString& returning) {
    m_steps.append({sql, params, returning});
    return int(m_steps.size()) - 1;
}

int WriteBatch::insert(const QString& table, const RowValues& values) {
    const Database::Statement st = m_db.insertStatement(table, values);
    return add(st.sql, st.params);
}

int WriteBatch::update(const QString& table, const RowValues& values, const QString& where,
                       const QVariantList& whereParams) {
    const Database::Statement st = m_db.updateStatement(table, values, where, whereParams);
    return add(st.sql, st.params);
}

QString WriteBatch::stepName(int step) {
    return QStringLiteral("W%1").arg(step);
}

QList<int> WriteBatch::run() {
    QList<int> counts;
    if (m_steps.isEmpty())
        return counts;
    if (!together() || m_steps.size() == 1) {
        for (const Step& s : std::as_const(m_steps))
            counts << m_db.exec(s.sql, s.params);
        m_steps.clear();
        return counts;
    }
    // Each step returns its rows to the WITH; the statement's one row counts them. The values
    // follow in the order of their marks, step after step.
    QStringList steps, picks;
    QVariantList params;
    for (int i = 0; i < m_steps.size(); ++i) {
        const Step& s = m_steps.at(i);
        steps << QStringLiteral("%1 AS (%2 RETURNING %3)")
                     .arg(stepName(i), s.sql, s.returning.isEmpty() ? QStringLiteral("1") : s.returning);
        picks << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(stepName(i));
        params << s.params;
    }
    const QStringList row = m_db.firstRow(
        QStringLiteral("WITH %1 SELECT %2").arg(steps.join(QStringLiteral(", ")), picks.join(QStringLiteral(", "))),
        params);
    for (int i = 0; i < m_steps.size(); ++i)
        counts << row.value(i).toInt();
    m_steps.clear();
    return counts;
}
