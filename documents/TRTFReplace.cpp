#include "documents/TRTFReplace.h"

#include "app/FileInUse.h"
#include "app/Platform.h"
#include "store/Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray kPard = QByteArrayLiteral("\\pard");
const QByteArray kEmptyValue = QByteArrayLiteral("..........");

QByteArray upperAscii(QByteArray s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

QByteArray trimmed(const QByteArray& s) {
    // Blanks and control characters, as the header's last piece is cleaned.
    qsizetype a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace

QByteArray TRTFReplace::EscapeValue(const QString& value) {
    QByteArray out;
    out.reserve(value.size() + 8);
    for (const QChar ch : value) {
        const char16_t u = ch.unicode();
        if (u == '{') {
            out += '(';
        } else if (u == '}') {
            out += ')';
        } else if (u == '\\') {
            out += "\\\\"; // a value is text: it never starts a control word
        } else if (u == '\n') {
            out += "\\par "; // a value of several lines (parcels, one per line) keeps its lines
        } else if (u == '\r') {
            continue; // of a CR LF pair, the LF makes the paragraph
        } else if (u < 0x20) {
            out += u == '\t' ? QByteArrayLiteral("\\tab ") : QByteArrayLiteral(" ");
        } else if (u < 0x80) {
            out += char(u);
        } else {
            const QByteArray b = Cp1250::encode(QStringView(&ch, 1));
            char hex[8];
            qsnprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(b[0]));
            if (b == "?") {
                // Outside the code page: the Unicode escape, with '?' for old readers.
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            } else if (Cp1250::decode(b) != QString(ch)) {
                // A letter the code page only stands in for (comma-below S and T are written
                // with its cedilla letters): the real letter, with the stand-in for old readers.
                out += "\\u" + QByteArray::number(qint16(u)) + hex;
            } else {
                out += hex;
            }
        }
    }
    return out;
}

int TRTFReplace::BraceBalance(const QByteArray& line) {
    int balance = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            ++i; // "\{", "\}" and "\\" are text
            continue;
        }
        if (c == '{')
            ++balance;
        else if (c == '}')
            --balance;
    }
    return balance;
}

bool TRTFReplace::NewDestFile(const QString& prefix) {
    for (int n = 0; n <= 99; ++n) {
        const QString name = prefix + QString::number(n) + QStringLiteral(".rtf");
        // A document still open in a word processor keeps its number.
        if (!FileInUse::canReplace(name))
            continue;
        if (!QFileInfo::exists(name) || QFile::remove(name)) {
            RTFDest = name;
            return true;
        }
    }
    return false;
}

bool TRTFReplace::readTemplate(QList<QByteArray>& lines) {
    lines.clear();
    if (RTFSursa.isEmpty() || !QFileInfo(RTFSursa).isFile()) {
        m_error = QStringLiteral("Lipseste modelul ") + RTFSursa;
        return false;
    }
    QFile in(RTFSursa);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = RTFSursa + QStringLiteral(": ") + in.errorString();
        return false;
    }
    const QByteArray all = in.readAll();
    if (all.isEmpty()) {
        m_error = QStringLiteral("Modelul este gol: ") + RTFSursa;
        return false;
    }
    // The body starts at the first paragraph mark: without one nothing could be filled, and
    // the whole template would pass for its header.
    if (!all.contains(kPard)) {
        m_error = QStringLiteral("Modelul %1 nu are niciun paragraf (\\pard): nu este un model RTF care poate fi "
                                 "completat. Salvati-l din nou ca RTF din procesorul de texte.")
                      .arg(RTFSursa);
        return false;
    }
    lines = all.split('\n');
    if (all.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return true;
}

bool TRTFReplace::writeDocument() {
    QSaveFile out(RTFDest);
    if (!out.open(QIODevice::WriteOnly) || out.write(m_document) != m_document.size() || !out.commit()) {
        m_error = RTFDest + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

bool TRTFReplace::BeginDocument() {
    m_error.clear();
    QList<QByteArray> lines;
    if (!readTemplate(lines))
        return false;
    m_document.clear();
    m_documentPath = RTFDest;
    for (const QByteArray& line : lines) {
        const qsizetype at = line.indexOf(kPard);
        if (at < 0) {
            m_document += line + "\r\n";
            continue;
        }
        const QByteArray front = trimmed(line.left(at));
        if (!front.isEmpty())
            m_document += front + "\r\n";
        break;
    }
    const bool ok = writeDocument();
    ClearPairs();
    return ok;
}

void TRTFReplace::AddPair(const QString& placeholder, const QString& value) {
    const QByteArray key = Cp1250::encode(placeholder);
    m_keys << key;
    m_keysUpper << upperAscii(key);
    m_values << EscapeValue(value);
}

void TRTFReplace::ClearPairs() {
    m_keys.clear();
    m_keysUpper.clear();
    m_values.clear();
}

QByteArray TRTFReplace::ReplaceInLine(const QByteArray& line) {
    QByteArray s = line;
    bool found = false;
    const qsizetype keys = m_keys.size();
    for (qsizetype i = 0; i < keys; ++i) {
        if (m_keys[i].isEmpty())
            continue;
        const QByteArray wanted = m_keysUpper[i];
        qsizetype p = upperAscii(s).indexOf(wanted);
        while (p >= 0) {
            found = true;
            if (RepeatCursor >= 0 && m_keys[RepeatCursor] == m_keys[i])
                i = RepeatCursor;
            const QByteArray& v = m_values[i].isEmpty() ? kEmptyValue : m_values[i];
            s.replace(p, m_keys[i].size(), v);
            // Searching on after the value, not from the start of the line: a value that
            // holds its own placeholder would otherwise be replaced for ever.
            p = upperAscii(s).indexOf(wanted, p + v.size());
            qsizetype k = 1;
            while (i + k < keys && m_keys[i + k] == m_keys[i])
                ++k;
            if (k > 1) {
                RepeatCursor = int(i + 1);
                i = i + k - 1;
            } else if (RepeatCursor >= 0 && m_keys[RepeatCursor] == m_keys[i]) {
                RepeatCursor = -1;
            }
        }
    }
    if (!found)
        RepeatCursor = -1;
    return s;
}

bool TRTFReplace::AppendBody(int count) {
    m_error.clear();
    QList<QByteArray> lines;
    if (!readTemplate(lines)) {
        ClearPairs();
        return false;
    }
    if (m_documentPath != RTFDest) {
        // Called on a document this object did not begin: go on from what the file holds.
        QFile in(RTFDest);
        m_document = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        m_documentPath = RTFDest;
    }
    // No line is written more often than there are values.
    const qsizetype maxPasses = std::max<qsizetype>(1, m_keys.size());
    for (int copy = 1; copy <= count; ++copy) {
        qsizetype at = 0;
        QByteArray line;
        while (at < lines.size()) {
            line = lines[at++];
            const qsizetype pard = line.indexOf(kPard);
            if (pard >= 0) {
                line = line.mid(pard);
                break;
            }
        }
        if (copy > 1)
            m_document += "\\page\r\n";
        int depth = BraceBalance(line) + 1; // the document group opened in the header
        while (at < lines.size() && depth != 0) {
            if (!line.isEmpty()) {
                // Each pass of a repeated placeholder moves the cursor on; a pass that does
                // not (two repeated placeholders on one line) would only repeat itself.
                RepeatCursor = -1;
                for (qsizetype pass = 0; pass < maxPasses; ++pass) {
                    const int before = RepeatCursor;
                    const QByteArray filled = ReplaceInLine(line);
                    if (before >= 0 && RepeatCursor >= 0 && RepeatCursor <= before)
                        break;
                    m_document += filled + "\r\n";
                    if (RepeatCursor == -1)
                        break;
                }
                RepeatCursor = -1;
            }
            line = lines[at++];
            depth += BraceBalance(line);
        }
        QByteArray last = trimmed(line);
        last.chop(1); // the document's closing brace, written once by EndDocument
        if (!last.isEmpty()) {
            m_document += ReplaceInLine(last) + "\r\n";
            RepeatCursor = -1;
        }
    }
    ClearPairs();
    return writeDocument();
}

bool TRTFReplace::EndDocument() {
    m_error.clear();
    if (m_documentPath != RTFDest) {
        QFile in(RTFDest);
        m_document = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        m_documentPath = RTFDest;
    }
    m_document += "}\r\n";
    ClearPairs();
    return writeDocument();
}

bool TRTFReplace::OpenResult() {
    const QFileInfo info(RTFDest);
    if (RTFDest.isEmpty() || info.path().isEmpty() || !info.isFile())
        return false;
    return Platform::ShellOpen(info.absoluteFilePath());
}
