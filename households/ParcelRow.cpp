#include "households/ParcelRow.h"

#include "store/Schema.h"

QString ParcelRow::dataelibT() const {
    return dataelib.isValid() && dataelib >= QDate(1900, 1, 1) ? dataelib.toString(QStringLiteral("dd.MM.yyyy"))
                                                               : QStringLiteral("-");
}

QString ParcelRow::categTxt() const {
    return Schema::codeName(Schema::LandCategoryNames(), categ);
}

QString ParcelRow::hectares(qint64 m2) {
    // Whole square metres, so the four decimals are exact: no rounding through a double.
    const qint64 whole = m2 / 10000;
    const qint64 rest = (m2 < 0 ? -m2 : m2) % 10000;
    const QString sign = m2 < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') + QStringLiteral("%1").arg(rest, 4, 10, QLatin1Char('0'));
}
