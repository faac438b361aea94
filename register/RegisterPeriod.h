#pragma once

#include <QList>

// The years of the register period; every position has its chapter rows in each of them.
namespace RegisterPeriod {
constexpr int FirstYear = 2010;
constexpr int LastYear = 2014;

inline QList<int> years() {
    QList<int> y;
    for (int year = FirstYear; year <= LastYear; ++year)
        y << year;
    return y;
}
} // namespace RegisterPeriod
