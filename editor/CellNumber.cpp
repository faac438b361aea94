#include "editor/CellNumber.h"

namespace {

qint64 power10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

constexpr int MaxWholeDigits = 14; // keeps value x 10^4 far inside 64 bits

} // namespace

std::optional<qint64> CellNumber::read(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            if (separator)
                return std::nullopt;
            separator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int d = c.unicode() - '0';
            if (separator) {
                if (fractionDigits < 4) {
                    fraction = fraction * 10 + d;
                    ++fractionDigits;
                }
            } else {
                if (++wholeDigits > MaxWholeDigits && whole > 0)
                    return std::nullopt;
                whole = whole * 10 + d;
            }
        } else {
            return std::nullopt;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0)
        return std::nullopt;
    const qint64 v = whole * Scale + fraction * power10(4 - fractionDigits);
    return negative ? -v : v;
}

QString CellNumber::fixed(qint64 scaled, int decimals) {
    if (decimals <= 0)
        return QString::number(scaled);
    const qint64 p = power10(decimals);
    const qint64 a = scaled < 0 ? -scaled : scaled;
    QString s =
        QString::number(a / p) + QLatin1Char('.') + QString::number(a % p).rightJustified(decimals, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + s : s;
}

QString CellNumber::blankIfZero(qint64 scaled, int decimals) {
    return scaled == 0 ? QString() : fixed(scaled, decimals);
}

qint64 CellNumber::cut(qint64 value4, int decimals) {
    return value4 / power10(4 - decimals);
}

qint64 CellNumber::round(qint64 value4, int decimals) {
    const qint64 p = power10(4 - decimals);
    const qint64 half = p / 2;
    return value4 >= 0 ? (value4 + half) / p : -((-value4 + half) / p);
}
