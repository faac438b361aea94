#include "app/SearchText.h"

#include <algorithm>

QString SearchText::upper(const QString& text) {
    return text.toUpper();
}

QString SearchText::key(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) { // most of what is typed: no decomposition to look up
            out.append(c.toUpper());
            continue;
        }
        // The letter without its marks: the first character of its canonical decomposition,
        // which for Ă, Â, Î, Ş, Ș, Ţ, Ț (and the other accented Latin letters) is the bare letter.
        QChar base = c;
        while (base.decompositionTag() == QChar::Canonical) {
            const QString parts = base.decomposition();
            if (parts.isEmpty() || !std::all_of(parts.begin() + 1, parts.end(),
                                                [](QChar m) { return m.category() == QChar::Mark_NonSpacing; }))
                break;
            base = parts.at(0);
        }
        if (base.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(base.toUpper());
    }
    return out;
}

bool SearchText::startsWith(const QString& text, const QString& typed) {
    return key(text).startsWith(key(typed));
}

bool SearchText::same(const QString& a, const QString& b) {
    return key(a) == key(b);
}

bool SearchText::less(const QString& a, const QString& b) {
    const QString ka = key(a);
    const QString kb = key(b);
    return ka != kb ? ka < kb : a < b;
}
