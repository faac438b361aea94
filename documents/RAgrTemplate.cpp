#include "documents/RAgrTemplate.h"

#include "editor/ChapterLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace {

// Widths (twips) of the form's columns: label, code, unit, the three holder columns.
const QList<int> kWidths{4700, 700, 800, 1250, 1250, 1250};

const QStringList kHolders{QStringLiteral("Gospodarii cu domiciliul in localitate"),
                           QStringLiteral("Persoane cu domiciliul in alte localitati"),
                           QStringLiteral("Unitati cu personalitate juridica")};

// Text as RTF carries it: control characters escaped, letters outside ASCII as Unicode escapes.
QByteArray text(const QString& s) {
    QByteArray out;
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray rowStart(bool header) {
    QByteArray r = "\\trowd\\trgaph60\\trleft0\\trqc";
    if (header)
        r += "\\trhdr";
    int x = 0;
    for (int w : kWidths) {
        x += w;
        r += "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
             "\\clbrdrr\\brdrs\\brdrw10";
        if (header)
            r += "\\clcbpat2";
        r += "\\cellx" + QByteArray::number(x);
    }
    return r;
}

QByteArray cell(const QByteArray& content, const char* align, bool bold = false) {
    return QByteArray("\\pard\\intbl\\") + align + "\\fs16" + (bold ? "\\b " : " ") + content + (bold ? "\\b0" : "") +
           "\\cell";
}

// One table row on one line, so each placeholder stands whole inside a line of the file.
QByteArray row(const QList<QByteArray>& cells, bool header = false) {
    QByteArray r = rowStart(header);
    for (int i = 0; i < cells.size(); ++i)
        r += cell(cells.at(i), i == 0 ? "ql" : "qc", header);
    return r + "\\row\r\n";
}

QByteArray heads() {
    QList<QByteArray> h{"Denumire", "Cod rand", "U.M."};
    for (const QString& holder : kHolders)
        h << text(holder);
    QByteArray out = row(h, true);
    out += row({"A", "B", "C", "1", "2", "3"}, true);
    return out;
}

QByteArray paragraph(const QByteArray& content, const char* format = "\\ql\\fs18") {
    return QByteArray("\\pard\\plain\\f0") + format + ' ' + content + "\\par\r\n";
}

QByteArray chapterTitle(const QString& title) {
    return paragraph("", "\\ql\\fs10") + paragraph("\\b " + text(title) + "\\b0", "\\ql\\keepn\\fs18");
}

} // namespace

QByteArray RAgrTemplate::rtf() {
    QByteArray d;
    d += "{\\rtf1\\ansi\\ansicpg1250\\deff0\r\n";
    d += "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n";
    d += "{\\colortbl;\\red0\\green0\\blue0;\\red231\\green230\\blue230;}\r\n";
    d += "\\paperw11906\\paperh16838\\margl1000\\margr800\\margt800\\margb800\\viewkind1\r\n";
    d += "{\\footer \\plain\\f0\\qc\\fs14 Formular R.AGR. - pagina {\\field{\\*\\fldinst PAGE}}\\par}\r\n";

    d += paragraph("INSTITUTUL NATIONAL DE STATISTICA", "\\ql\\fs16\\b");
    d += paragraph("Judetul [JUDET]\\tab\\tab Cod judet: [CS]", "\\ql\\fs18\\tx4500");
    d += paragraph("Unitatea administrativ-teritoriala: [UAT]", "\\ql\\fs18");
    d += paragraph("Cod fiscal: [CF]\\tab\\tab Anul: [AN]", "\\ql\\fs18\\tx4500");
    d += paragraph("", "\\qc\\fs18");
    d += paragraph("\\b FORMULAR STATISTIC R.AGR.\\b0", "\\qc\\fs28");
    d += paragraph("privind numarul pozitiilor din registrul agricol, utilajele, instalatiile, mijloacele de "
                   "transport si constructiile agrozootehnice",
                   "\\qc\\fs18");
    d += paragraph("existente la inceputul anului [AN]", "\\qc\\fs18");
    d += paragraph("", "\\qc\\fs18");

    d += chapterTitle(QStringLiteral("Capitolul 1. Numarul pozitiilor inscrise in registrul agricol"));
    d += heads();
    d += row({"Numar de pozitii", "01", "nr.", "[001]", "[002]", "[003]"});

    const ChapterLayout* machines = ChapterLayout::named(QStringLiteral("9"));
    d += chapterTitle(QStringLiteral("Capitolul 2. Utilaje, instalatii pentru agricultura si silvicultura, mijloace "
                                     "de transport cu tractiune animala si mecanica"));
    d += heads();
    for (int n = 1; machines && n <= machines->rows.size(); ++n) {
        const GridRow& r = machines->rows.at(n - 1);
        QList<QByteArray> cells{text(r.label.trimmed()), r.code.toLatin1(), "buc."};
        for (int g = 1; g <= 3; ++g)
            cells << QByteArray("[C") + QByteArray::number(g) + 'L' + QByteArray::number(n) + ']';
        d += row(cells);
    }

    const ChapterLayout* buildings = ChapterLayout::named(QStringLiteral("11"));
    d += chapterTitle(QStringLiteral("Capitolul 3. Constructii agrozootehnice existente la inceputul anului [AN]"));
    d += heads();
    for (int k = 1; buildings && k <= 5; ++k) {
        const QString code = ChapterLayout::codeOf(12 + k);
        const int at = buildings->rowOf(code);
        QList<QByteArray> cells{text(at >= 0 ? buildings->rows.at(at).label.trimmed() : QString()),
                                QByteArray::number(k), "m.p."};
        for (int g = 1; g <= 3; ++g)
            cells << QByteArray("[C") + QByteArray::number(g) + 'R' + QByteArray::number(k) + ']';
        d += row(cells);
    }

    d += paragraph("", "\\ql\\fs18");
    d += paragraph("Primar,\\tab Secretar,\\tab Intocmit,", "\\ql\\fs18\\tx3600\\tx7200");
    d += paragraph("", "\\ql\\fs18");
    d += "}\r\n";
    return d;
}
