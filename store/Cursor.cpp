#include "store/Cursor.h"

#include "store/DbError.h"

#include <QSqlDriver>
#include <QSqlRecord>

Cursor::Cursor(std::unique_ptr<QSqlQuery> query) : m_query(std::move(query)) {
    const QSqlRecord rec = m_query->record();
    // A server folds the register's upper-case names to lower case; the results spell them as
    // the register does.
    const bool server = m_query->driver() && m_query->driver()->dbmsType() == QSqlDriver::PostgreSQL;
    for (int i = 0; i < rec.count(); ++i) {
        m_names << (server ? rec.fieldName(i).toUpper() : rec.fieldName(i));
        m_fields.insert(m_names.last().toUpper(), i);
    }
}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() {
    // The statement may be kept prepared for its next use: its result is let go now.
    if (m_query)
        m_query->finish();
}

bool Cursor::next() {
    return m_query->next();
}

int Cursor::fieldCount() const {
    return static_cast<int>(m_fields.size());
}

QString Cursor::fieldName(int index) const {
    return m_names.value(index);
}

bool Cursor::hasField(const QString& name) const {
    return m_fields.contains(name.toUpper());
}

int Cursor::indexOf(const QString& name) const {
    const auto it = m_fields.constFind(name.toUpper());
    if (it == m_fields.cend())
        throw DbError(QStringLiteral("Campul %1 nu exista in rezultatul interogarii.").arg(name));
    return it.value();
}

QVariant Cursor::value(const QString& name) const {
    return m_query->value(indexOf(name));
}

QVariant Cursor::value(int index) const {
    return m_query->value(index);
}

bool Cursor::isNull(const QString& name) const {
    return m_query->isNull(indexOf(name));
}

QString Cursor::text(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

qint64 Cursor::integer(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

double Cursor::number(const QString& name) const {
    const QVariant v = value(name);
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    return ok ? d : 0.0;
}

QDate Cursor::date(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    return d;
}
