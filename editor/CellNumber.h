#pragma once

#include <QString>
#include <optional>

// Numbers as the chapter grids hold them: text with '.' as the decimal separator, read as a
// fixed-point value with four decimals so that 12.34 ari is exactly 1234 square metres (a
// double would give 1233.99...).
class CellNumber {
public:
    CellNumber() = delete;

    static constexpr qint64 Scale = 10000; // units of a value: ten-thousandths

    // "12.5", ".5", "7", "-3.25"; digits beyond the fourth decimal are dropped. Empty text, any
    // other character, a second separator or more than 14 whole digits: nothing.
    static std::optional<qint64> read(const QString& text);
    // The value of a cell: unreadable or empty text counts 0.
    static qint64 value(const QString& text) { return read(text).value_or(0); }

    // A scaled value (in 1/10^decimals of a unit) written with exactly that many decimals.
    static QString fixed(qint64 scaled, int decimals);
    // As fixed, but empty when the value is 0.
    static QString blankIfZero(qint64 scaled, int decimals);

    // A four-decimal value cut (towards zero) or rounded (half away from zero) to `decimals`,
    // in units of 1/10^decimals.
    static qint64 cut(qint64 value4, int decimals);
    static qint64 round(qint64 value4, int decimals);
    // The whole part of a four-decimal value.
    static qint64 whole(qint64 value4) { return value4 / Scale; }
};
