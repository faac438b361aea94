#include "store/ValueFit.h"

#include "store/DbError.h"

#include <QDate>
#include <cmath>

bool ValueFit::fitsDigits(qint64 value, int digits) {
    // A dBase numeric field of width p holds p characters, the minus sign among them.
    qint64 limit = 1;
    for (int i = 0; i < digits && i < 18; ++i)
        limit *= 10;
    return value > -(limit / 10) && value < limit;
}

QVariant ValueFit::fit(const Column& column, const QString& table, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (column.type) {
    case ColumnType::Char: {
        QString s = value.toString();
        if (s.size() > column.width)
            s.truncate(column.width);
        while (!s.isEmpty() && s.back() == ' ')
            s.chop(1);
        return s;
    }
    case ColumnType::Date: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            const QDate d = value.toDate();
            return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
        }
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return QVariant();
        QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            throw DbError(QStringLiteral("Data \"%1\" nu este valida pentru %2.%3.").arg(s, table, column.name));
        return d.toString(Qt::ISODate);
    }
    case ColumnType::Decimal: {
        bool ok = false;
        qint64 n = 0;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            ok = std::isfinite(d) && std::fabs(d) < 9.2e18;
            n = ok ? static_cast<qint64>(std::llround(d)) : 0;
        } else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            n = s.toLongLong(&ok);
            if (!ok) {
                const double d = s.toDouble(&ok);
                ok = ok && std::isfinite(d) && std::fabs(d) < 9.2e18;
                n = ok ? static_cast<qint64>(std::llround(d)) : 0;
            }
        }
        if (!ok)
            throw DbError(
                QStringLiteral("Valoarea \"%1\" nu este un numar (%2.%3).").arg(value.toString(), table, column.name));
        if (!fitsDigits(n, column.width))
            throw DbError(QStringLiteral("Valoarea %1 are mai mult de %2 cifre si nu incape in %3.%4.")
                              .arg(n)
                              .arg(column.width)
                              .arg(table, column.name));
        return n;
    }
    }
    return value;
}
