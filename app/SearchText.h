#pragma once

#include <QString>

// How names, streets and other typed texts are compared when the user looks for them. Clerks type
// with and without diacritics, in either case, and old data holds the cedilla forms of s and t
// (Ş, Ţ) where newer data holds the comma forms (Ș, Ț): all of these must find each other.
class SearchText {
public:
    SearchText() = delete;

    // The text in capitals by the Unicode rules ("Ștefan-Țică" -> "ȘTEFAN-ȚICĂ"); the engine's
    // own UPPER knows only ASCII letters.
    static QString upper(const QString& text);

    // The form two texts are compared in: capitals without diacritics ("Ştefan", "ȘTEFAN" and
    // "stefan" all give "STEFAN"). Each character maps on its own, so the key of a beginning is
    // the beginning of the key.
    static QString key(const QString& text);

    // Whether `text` begins with `typed`, or equals it, compared by their keys.
    static bool startsWith(const QString& text, const QString& typed);
    static bool same(const QString& a, const QString& b);

    // An order for lists sorted by name: by key first, so "ȘERBAN" stands among the S names,
    // then by the text itself, so the order is total.
    static bool less(const QString& a, const QString& b);
};
