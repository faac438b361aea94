#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

// Replaces placeholders in the lines of an RTF body in one pass: each line is scanned once for
// the characters a placeholder can start with, and the text there is looked up by length in a
// hash of the placeholders (compared with a-z upper-cased). Values are written as they are and
// never searched again, so a value that holds placeholder text stays as typed.
class PlaceholderFill {
public:
    // Keys compare ignoring the case of a-z; of two equal keys the first added counts.
    void add(const QByteArray& key, const QByteArray& value);
    void clear();
    qsizetype size() const { return m_keys.size(); }

    // The line with every placeholder replaced.
    QByteArray fillLine(const QByteArray& line) const;
    // Appends the filled line to `out`, without copying a line that holds no placeholder.
    void fillInto(QByteArray& out, const QByteArray& line) const;

    // The replacement the slow way, key after key in the order added, each searched from the
    // start of the line until it no longer occurs (searching on after its value, so a value
    // holding its key ends). Kept to compare the one-pass fill with and to time it.
    QByteArray keyByKey(const QByteArray& line) const;

    static QByteArray upperAscii(QByteArray s);

private:
    QList<QByteArray> m_keys; // upper-cased, in the order added
    QList<QByteArray> m_values;
    QHash<QByteArray, qsizetype> m_index; // upper-cased key -> first index
    QList<qsizetype> m_lengths;           // distinct key lengths, longest first
    bool m_starts[256] = {};              // upper-cased first bytes of the keys
};
