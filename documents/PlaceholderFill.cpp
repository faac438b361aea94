#include "documents/PlaceholderFill.h"

#include <algorithm>

QByteArray PlaceholderFill::upperAscii(QByteArray s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

void PlaceholderFill::add(const QByteArray& key, const QByteArray& value) {
    if (key.isEmpty())
        return;
    const QByteArray upper = upperAscii(key);
    m_keys << upper;
    m_values << value;
    if (!m_index.contains(upper))
        m_index.insert(upper, m_keys.size() - 1);
    if (!m_lengths.contains(upper.size())) {
        m_lengths << upper.size();
        std::sort(m_lengths.begin(), m_lengths.end(), std::greater<>());
    }
    m_starts[static_cast<unsigned char>(upper[0])] = true;
}

void PlaceholderFill::clear() {
    m_keys.clear();
    m_values.clear();
    m_index.clear();
    m_lengths.clear();
    std::fill(std::begin(m_starts), std::end(m_starts), false);
}

void PlaceholderFill::fillInto(QByteArray& out, const QByteArray& line) const {
    const qsizetype size = line.size();
    const char* data = line.constData();
    qsizetype copied = 0; // bytes of the line already in `out`
    QByteArray probe;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char first = static_cast<unsigned char>(data[i]);
        const unsigned char upperFirst = (first >= 'a' && first <= 'z') ? first - 'a' + 'A' : first;
        if (!m_starts[upperFirst])
            continue;
        // Of the keys that start here, the one added first: what key-by-key replacement meets first.
        qsizetype best = -1;
        qsizetype bestLength = 0;
        for (qsizetype length : m_lengths) {
            if (i + length > size)
                continue;
            probe = upperAscii(QByteArray(data + i, length));
            const auto it = m_index.constFind(probe);
            if (it != m_index.constEnd() && (best < 0 || *it < best)) {
                best = *it;
                bestLength = length;
            }
        }
        if (best < 0)
            continue;
        out.append(data + copied, i - copied);
        out += m_values.at(best);
        i += bestLength - 1;
        copied = i + 1;
    }
    out.append(data + copied, size - copied);
}

QByteArray PlaceholderFill::fillLine(const QByteArray& line) const {
    QByteArray out;
    out.reserve(line.size());
    fillInto(out, line);
    return out;
}

QByteArray PlaceholderFill::keyByKey(const QByteArray& line) const {
    QByteArray s = line;
    QByteArray upper = upperAscii(s);
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const QByteArray& key = m_keys.at(i);
        const QByteArray& value = m_values.at(i);
        qsizetype p = upper.indexOf(key);
        while (p >= 0) {
            s.replace(p, key.size(), value);
            upper = upperAscii(s);
            p = upper.indexOf(key, p + value.size());
        }
    }
    return s;
}
