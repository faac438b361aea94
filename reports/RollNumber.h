#pragma once

#include <QString>
#include <tuple>

// Roll numbers are texts; lists sort them by their value, so "2" comes before "10". A roll that
// does not start with a digit sorts after every numbered one; "12A" sorts after "12".
struct RollNumber {
    bool numbered = false;
    qint64 value = 0;
    QString rest;

    static RollNumber of(const QString& roll) {
        const QString t = roll.trimmed();
        RollNumber r;
        qsizetype i = 0;
        while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9') && i < 18)
            ++i;
        r.numbered = i > 0 || t.isEmpty();
        r.value = i > 0 ? t.left(i).toLongLong() : 0;
        r.rest = t.mid(i);
        return r;
    }

    friend bool operator<(const RollNumber& a, const RollNumber& b) {
        return std::forward_as_tuple(b.numbered, a.value, a.rest) < std::forward_as_tuple(a.numbered, b.value, b.rest);
    }
};
