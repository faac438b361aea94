#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// Text written into the XML parts of a workbook. A value from the register is data only: it is
// escaped so it can never add markup, characters XML cannot carry are written as the _xHHHH_
// escapes spreadsheet programs read back, and a literal "_x" that would read as such an
// escape is itself escaped.
namespace XmlText {

// The three characters that would open or close markup; true when c was one of them.
inline bool appendMarkup(QByteArray& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        return true;
    case '<':
        out += "&lt;";
        return true;
    case '>':
        out += "&gt;";
        return true;
    default:
        return false;
    }
}

// Whether a byte of UTF-8 text is written as something else.
inline bool needsEscape(unsigned char u) {
    return u < 0x20 || u == '&' || u == '<' || u == '>' || u == '"' || u == '_';
}

inline void appendEscaped(QByteArray& out, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    // Most texts (names, codes, places) have nothing to escape: they go in whole.
    qsizetype plain = 0;
    while (plain < utf8.size() && !needsEscape(static_cast<unsigned char>(utf8[plain])))
        ++plain;
    out.append(utf8.constData(), plain);
    for (qsizetype i = plain; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto u = static_cast<unsigned char>(c);
        if (appendMarkup(out, c))
            continue;
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '_':
            if (i + 1 < utf8.size() && (utf8[i + 1] == 'x' || utf8[i + 1] == 'X'))
                out += "_x005F_";
            else
                out += '_';
            break;
        default:
            if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                char buf[8];
                qsnprintf(buf, sizeof buf, "_x%04X_", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
}

// A formula as spreadsheet programs write it: markup characters escaped and nothing else, so
// "_xlfn." function prefixes stay what they are (a _xHHHH_ escape would make them unknown names).
inline void appendFormula(QByteArray& out, std::string_view formula) {
    for (const char c : formula) {
        if (!appendMarkup(out, c))
            out += c;
    }
}

// An attribute value as the document holds it (UTF-8), escaped for writing back.
inline void appendAttribute(QByteArray& out, const char* value) {
    for (const char* p = value; *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *p;
        }
    }
}

inline QByteArray escaped(QStringView text) {
    QByteArray out;
    out.reserve(text.size() + 8);
    appendEscaped(out, text);
    return out;
}

// True when the text needs xml:space="preserve" to keep its blanks.
inline bool needsPreserve(QStringView text) {
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(u"  "));
}

// Reads the _xHHHH_ escapes back.
inline QString unescapeOoxml(const QString& text) {
    if (!text.contains(QLatin1String("_x"), Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i + 6 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && text[i + 6] == '_') {
            bool ok = false;
            const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace XmlText
