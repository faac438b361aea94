#include "documents/RegisterTemplate.h"

#include "documents/RegisterForm.h"
#include "documents/TRTFReplace.h"
#include "editor/ChapterLayout.h"
#include "editor/IdentificationLayout.h"
#include "register/RegisterPeriod.h"

#include <QHash>

namespace {

// Landscape A4 with 1 cm margins, in twips.
constexpr int PageWidth = 16838;
constexpr int PageHeight = 11906;
constexpr int Margin = 567;
constexpr int TextWidth = PageWidth - 2 * Margin;
constexpr int LabelWidth = 3600;
constexpr int CodeWidth = 420;
constexpr int UnitWidth = 420;
// More value cells than this in a row and the year groups are drawn one under the other.
constexpr int MostCellsSideBySide = 16;
constexpr int YearCount = RegisterPeriod::LastYear - RegisterPeriod::FirstYear + 1;

QByteArray rtf(const QString& text) {
    return TRTFReplace::EscapeValue(text);
}

struct TableCell {
    QByteArray text; // RTF, placeholders included
    int width = 0;
    bool bold = false;
    bool shaded = false;
    bool left = false; // aligned left (labels), else centred
    int merge = 0;     // 0 none, 1 first of a horizontal merge, 2 merged into the one before
};

class Writer {
public:
    QByteArray out;

    void line(const QByteArray& l) { out += l + "\r\n"; }
    void paragraph(const QString& text, int halfPoints, bool bold = false, bool centred = true) {
        line("\\pard\\plain\\f0\\fs" + QByteArray::number(halfPoints) + (centred ? "\\qc" : "\\ql") +
             (bold ? "\\b " : " ") + rtf(text) + (bold ? "\\b0" : "") + "\\par");
    }
    void gap() { line("\\pard\\plain\\f0\\fs8\\par"); }
    void page() { line("\\pard\\plain\\page"); }

    // `height`: the row's least height in twips (0: as its text needs).
    void row(const QList<TableCell>& cells, int fontHalfPoints, bool header = false, int height = 0) {
        line(QByteArray("\\trowd\\trgaph28\\trleft0\\trqc") + (header ? "\\trhdr" : "") + "\\trkeep" +
             (height > 0 ? "\\trrh" + QByteArray::number(height) : QByteArray()));
        QByteArray defs;
        int right = 0;
        for (const TableCell& c : cells) {
            right += c.width;
            if (c.merge == 1)
                defs += "\\clmgf";
            else if (c.merge == 2)
                defs += "\\clmrg";
            defs +=
                "\\clvertalc\\clbrdrt\\brdrs\\brdrw6\\clbrdrl\\brdrs\\brdrw6\\clbrdrb\\brdrs\\brdrw6\\clbrdrr\\brdrs"
                "\\brdrw6";
            if (c.shaded)
                defs += "\\clcbpat2";
            defs += "\\cellx" + QByteArray::number(right);
        }
        line(defs);
        for (const TableCell& c : cells)
            line("\\pard\\plain\\intbl\\f0\\fs" + QByteArray::number(fontHalfPoints) + (c.left ? "\\ql" : "\\qc") +
                 (c.bold ? "\\b " : " ") + c.text + (c.bold ? "\\b0" : "") + "\\cell");
        line("\\row");
    }
};

TableCell text(const QString& t, int width, bool bold = false, bool shaded = false, bool left = false) {
    return {rtf(t), width, bold, shaded, left, 0};
}
TableCell head(const QString& t, int width, int merge = 0) {
    TableCell c = text(t, width, true, true);
    c.merge = merge;
    return c;
}
// While the placeholders are listed: every slot drawn.
QStringList* collected = nullptr;

TableCell slot(const QString& placeholder, int width) {
    if (collected)
        *collected << placeholder;
    return {placeholder.toLatin1(), width, false, false, false, 0};
}

QString yearTitle(int k) {
    return QStringLiteral("Anul %1").arg(RegisterPeriod::FirstYear + k - 1);
}

void chapterTitle(Writer& w, const QStringList& title, const QStringList& notes = {}) {
    for (const QString& t : title)
        w.paragraph(t, 20, true);
    for (const QString& n : notes)
        w.paragraph(n, 14, false);
    w.gap();
}

// A yearly chapter: labels and codes from its layout, the cells of the form for each year group.
void yearlyChapter(Writer& w, const RegisterForm::Chapter& chapter, int rows) {
    const ChapterLayout& layout = chapter.layout();
    chapterTitle(w, layout.title, layout.notes);
    const bool units = layout.columns.size() > 2 && layout.columns.at(2).kind == CellKind::Unit;
    const int fixed = LabelWidth + CodeWidth + (units ? UnitWidth : 0);
    const int perYear = int(chapter.cells.size());
    const bool stacked = perYear * YearCount > MostCellsSideBySide;
    const QList<QList<int>> groups = [&] {
        QList<QList<int>> g;
        if (stacked) {
            for (int k = 1; k <= YearCount; ++k)
                g << QList<int>{k};
        } else {
            QList<int> all;
            for (int k = 1; k <= YearCount; ++k)
                all << k;
            g << all;
        }
        return g;
    }();
    const QString labelTitle = layout.columns.value(0).title;
    for (const QList<int>& years : groups) {
        const int cellWidth = (TextWidth - fixed) / int(perYear * years.size());
        QList<TableCell> top{head(labelTitle, LabelWidth), head(QStringLiteral("Cod rand"), CodeWidth)};
        QList<TableCell> second{head(QString(), LabelWidth), head(QString(), CodeWidth)};
        if (units) {
            top << head(QStringLiteral("U.M."), UnitWidth);
            second << head(QString(), UnitWidth);
        }
        for (int k : years) {
            for (int c = 0; c < perYear; ++c) {
                top << head(c == 0 ? yearTitle(k) : QString(), cellWidth, perYear == 1 ? 0 : (c == 0 ? 1 : 2));
                second << head(chapter.cells.at(c).title, cellWidth);
            }
        }
        w.row(top, 14, true);
        if (perYear > 1 || !chapter.cells.at(0).title.isEmpty())
            w.row(second, 12, true);
        for (int r = 1; r <= rows; ++r) {
            const GridRow& gr = layout.rows.at(r - 1);
            QList<TableCell> cells{text(gr.label, LabelWidth, gr.computed, false, true),
                                   text(gr.code, CodeWidth, gr.computed)};
            if (units)
                cells << text(gr.unit, UnitWidth);
            for (int k : years)
                for (const RegisterForm::Cell& c : chapter.cells)
                    cells << slot(c.placeholder(k, r), cellWidth);
            w.row(cells, 12);
        }
        w.gap();
    }
}

void identificationPage(Writer& w) {
    w.paragraph(QStringLiteral("REGISTRUL AGRICOL"), 36, true);
    w.paragraph(QStringLiteral("pentru perioada %1 - %2").arg(RegisterPeriod::FirstYear).arg(RegisterPeriod::LastYear),
                24, true);
    w.gap();
    const int box = 600;
    w.row({text(QStringLiteral("Pozitia nr."), 2000, true), slot("#P1", box), slot("#P2", box), slot("#P3", box)}, 28);
    w.gap();
    const int cell = TextWidth / (2 * IdentificationLayout::Columns);
    for (const IdentificationLayout::Block& b : IdentificationLayout::blocks()) {
        w.row({head(b.title, TextWidth)}, 16);
        QList<TableCell> row;
        int used = 0;
        const auto flush = [&] {
            if (row.isEmpty())
                return;
            if (used < IdentificationLayout::Columns)
                row << text(QString(), 2 * cell * (IdentificationLayout::Columns - used));
            w.row(row, 16);
            row.clear();
            used = 0;
        };
        for (const IdentificationLayout::Field& f : b.fields) {
            if (used + f.span > IdentificationLayout::Columns)
                flush();
            row << text(f.caption, cell, false, false, true)
                << slot(RegisterTemplate::identificationPlaceholder(f.column), cell * (2 * f.span - 1));
            used += f.span;
        }
        flush();
        if (b.panel == QLatin1String("Tabel2"))
            w.row({text(QStringLiteral("Domiciliul (adresa completa)"), cell, false, false, true),
                   slot("#DOM1", TextWidth - cell)},
                  16);
        if (b.fields.value(0).column == QLatin1String("NUMER"))
            w.row({text(QStringLiteral("Adresa reprezentantului"), cell, false, false, true),
                   slot("#ADRESAR", TextWidth - cell)},
                  16);
        w.gap();
    }
}

void membersChapter(Writer& w) {
    chapterTitle(w,
                 {QStringLiteral("Cap. 1 - Componenta gospodariei/exploatatiei agricole fara personalitate juridica")});
    const QList<QPair<QString, int>> columns{{"Nr. crt.", 600},
                                             {"Numele si prenumele", 3800},
                                             {"Cod numeric personal", 2000},
                                             {"Sex", 600},
                                             {"Legatura de rudenie cu capul gospodariei", 2600},
                                             {"Cod", 600},
                                             {"Data nasterii", 1400},
                                             {"Mentiuni", TextWidth - 11600}};
    QList<TableCell> top;
    for (const auto& [title, width] : columns)
        top << head(title, width);
    w.row(top, 14, true);
    const QStringList parts{"NUME", "CNP", "SEX", "DEN", "COD", "DATN", "MENT"};
    for (int n = 1; n <= RegisterForm::PageRows; ++n) {
        QList<TableCell> cells{text(ChapterLayout::codeOf(n), columns[0].second)};
        for (int p = 0; p < parts.size(); ++p)
            cells << slot("#CAP1" + parts[p] + QString::number(n) + '#', columns[p + 1].second);
        w.row(cells, 14);
    }
    w.gap();
}

void parcelsChapter(Writer& w) {
    chapterTitle(w, {QStringLiteral("Cap. 2 b) - Identificarea pe parcele a terenurilor aflate in proprietate")});
    const QList<QPair<QString, int>> columns{{"Nr. crt.", 500},
                                             {"Denumirea parcelei / tarla", 2200},
                                             {"Intravilan ha", 700},
                                             {"Intravilan ari", 800},
                                             {"Extravilan ha", 700},
                                             {"Extravilan ari", 800},
                                             {"Nr. tarla / parcela", 1500},
                                             {"Nr. cadastral / carte funciara", 1400},
                                             {"Categoria de folosinta", 2200},
                                             {"Bloc fizic", 800},
                                             {"Act de proprietate", TextWidth - 11600}};
    QList<TableCell> top;
    for (const auto& [title, width] : columns)
        top << head(title, width);
    w.row(top, 14, true);
    const QStringList& parts = RegisterForm::parcelParts();
    for (int n = 1; n <= RegisterForm::PageRows; ++n) {
        QList<TableCell> cells;
        for (int p = 0; p < parts.size(); ++p)
            cells << slot(".C2B" + parts[p] + QString::number(n) + '.', columns[p].second);
        w.row(cells, 14);
    }
    w.paragraph(QStringLiteral("Parcelele care nu au loc pe aceasta pagina sunt trecute in alonja."), 14, false, false);
    w.gap();
}

void forestsChapter(Writer& w) {
    const ChapterLayout& layout = *ChapterLayout::named(QStringLiteral("2c"));
    chapterTitle(w, layout.title);
    const QList<QPair<QString, int>> fixedColumns{{"Proprietar", 2600},
                                                  {"Cod rand", CodeWidth},
                                                  {"Unitatea de productie (u.p.)", 1500},
                                                  {"Unitatea amenajistica (u.a.)", 1500}};
    int used = 0;
    QList<TableCell> top, second;
    for (const auto& [title, width] : fixedColumns) {
        top << head(title, width);
        second << head(QString(), width);
        used += width;
    }
    const int cellWidth = (TextWidth - used) / 12;
    for (int c = 3; c <= 8; ++c) {
        const QString group = c == 3 ? QStringLiteral("Suprafata totala")
                                     : QStringLiteral("Grupa II, > 20 ani, %1").arg(RegisterPeriod::FirstYear + c - 4);
        top << head(group, cellWidth, 1) << head(QString(), cellWidth, 2);
        second << head(QStringLiteral("ha"), cellWidth) << head(QStringLiteral("ari"), cellWidth);
    }
    w.row(top, 12, true);
    w.row(second, 12, true);
    for (int n = 1; n <= RegisterForm::PageRows; ++n) {
        const QString s = QString::number(n);
        QList<TableCell> cells{
            slot(".C2CA" + s + '.', fixedColumns[0].second), slot(".C2CB" + s + '.', fixedColumns[1].second),
            slot(".C2C1" + s + '.', fixedColumns[2].second), slot(".C2C2" + s + '.', fixedColumns[3].second)};
        for (int c = 3; c <= 8; ++c)
            cells << slot(".C2CH" + QString::number(c) + s + '.', cellWidth)
                  << slot(".C2CA" + QString::number(c) + s + '.', cellWidth);
        w.row(cells, 12);
    }
    w.gap();
}

void notesChapter(Writer& w, const QString& title, const QString& placeholder) {
    chapterTitle(w, {title});
    // Room for a few lines of handwriting when the chapter is empty.
    TableCell text = slot(placeholder, TextWidth);
    text.left = true;
    w.row({text}, 16, false, 1700);
    w.gap();
}

const RegisterForm::Chapter& formChapter(const QString& name) {
    for (const RegisterForm::Chapter& c : RegisterForm::chapters())
        if (c.name == name)
            return c;
    throw std::logic_error("no such chapter in the register form");
}

} // namespace

QString RegisterTemplate::fileName(bool twoPages) {
    return twoPages ? QStringLiteral("RAModel2Pag.rtf") : QStringLiteral("RAModel.rtf");
}

QString RegisterTemplate::identificationPlaceholder(const QString& column) {
    static const QHash<QString, QString> named{{"NUME1", "#NUME1"}, {"CODEXPL1", "#CODE1"}, {"CODEXPL4", "#CODE4"},
                                               {"NUI1", "#CF2"},    {"CNP1", "#CUI1"},      {"NUIR", "#CF4"},
                                               {"CUIR", "#CUI4"}};
    if (const auto it = named.constFind(column); it != named.constEnd())
        return *it;
    static const QList<QPair<QString, QString>> address{{"STRADA", "STR"}, {"NR", "NR"},   {"BLOC", "BL"},
                                                        {"SCARA", "SC"},   {"ETAJ", "ET"}, {"APART", "AP"}};
    for (const auto& [prefix, shortName] : address) {
        const QString rest = column.mid(prefix.size());
        if (column.startsWith(prefix) && rest.size() == 1 && QStringLiteral("1234R").contains(rest))
            return '#' + shortName + rest;
    }
    return '#' + column;
}

QStringList RegisterTemplate::placeholders(bool twoPages) {
    QStringList list;
    collected = &list;
    generate(twoPages);
    collected = nullptr;
    return list;
}

QByteArray RegisterTemplate::generate(bool twoPages) {
    Writer w;
    // Header: everything before the first paragraph mark, written once per document.
    w.line("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1048");
    w.line("{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}");
    w.line("{\\colortbl;\\red0\\green0\\blue0;\\red225\\green225\\blue225;}");
    w.line("{\\info{\\title Registrul agricol}}");
    w.line("\\paperw" + QByteArray::number(PageWidth) + "\\paperh" + QByteArray::number(PageHeight) + "\\margl" +
           QByteArray::number(Margin) + "\\margr" + QByteArray::number(Margin) + "\\margt" +
           QByteArray::number(Margin) + "\\margb" + QByteArray::number(Margin) + "\\landscape");
    w.line("\\sectd\\lndscpsxn\\pgwsxn" + QByteArray::number(PageWidth) + "\\pghsxn" + QByteArray::number(PageHeight));
    w.line("\\pard\\plain\\f0\\fs16");

    identificationPage(w);
    w.page();
    membersChapter(w);
    w.page();
    yearlyChapter(w, formChapter(QStringLiteral("2a")), 18);
    w.page();
    parcelsChapter(w);
    w.page();
    forestsChapter(w);
    for (const RegisterForm::Chapter& c : RegisterForm::chapters()) {
        if (c.name == QLatin1String("2a") || (twoPages && !c.twoPages))
            continue;
        // Chapter 3 goes under 2c; every other chapter starts a page.
        if (c.name != QLatin1String("3"))
            w.page();
        const bool short4a = twoPages && c.name == QLatin1String("4a");
        yearlyChapter(w, c, short4a ? RegisterForm::TwoPage4aRows : c.rows);
    }
    if (!twoPages) {
        w.page();
        notesChapter(w, QStringLiteral("Cap. 12 - Modificari efectuate cu privire la situatia juridica a terenului"),
                     QStringLiteral(".OBS1."));
        notesChapter(w, QStringLiteral("Cap. 13 - Mentiuni speciale"), QStringLiteral(".OBS2."));
    }
    w.line("\\pard\\plain\\par");
    w.line("}");
    return w.out;
}
