#pragma once

#include <QByteArrayView>

// The raw text of a dBase field as the reader and the bulk loader both look at it: padded with
// blanks (or zero bytes from some writers), digits in ASCII.
namespace DbfText {

inline bool isPad(char c) {
    return c == ' ' || c == '\0';
}

inline QByteArrayView trimmed(QByteArrayView v) {
    while (!v.isEmpty() && isPad(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isPad(v.back()))
        v.chop(1);
    return v;
}

inline QByteArrayView rightTrimmed(QByteArrayView v) {
    while (!v.isEmpty() && isPad(v.back()))
        v.chop(1);
    return v;
}

inline bool allOf(QByteArrayView v, char c) {
    for (const char x : v) {
        if (x != c)
            return false;
    }
    return true;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace DbfText
