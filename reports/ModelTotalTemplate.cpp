#include "reports/ModelTotalTemplate.h"

#include "reports/TemplateBook.h"
#include "reports/TotalsQuery.h"
#include "reports/TotalsReport.h"
#include "store/Schema.h"

namespace {

using S = TemplateBook::Style;

const QString kHeader = QStringLiteral("&L&8Registrul agricol - totaluri pe capitole&R&8&A");

// A column's head as one line: its levels without the unit of an area's ha cell, the unit after.
QString headOf(const GridColumn& g) {
    QStringList levels;
    for (const QString& l : g.title.split(QLatin1Char('|'))) {
        if (!l.trimmed().isEmpty())
            levels << l.trimmed();
    }
    if (g.kind == CellKind::AreaHa) {
        if (!levels.isEmpty() && levels.last() == QLatin1String("ha"))
            levels.removeLast();
        if (levels.isEmpty())
            levels << QStringLiteral("Suprafata");
        levels << QStringLiteral("(ha)");
    }
    return levels.join(QLatin1Char(' '));
}

S styleOf(qint64 scale) {
    switch (scale) {
    case 10000:
        return S::Hectares;
    case 1000:
        return S::Thousandths;
    case 100:
        return S::Hundredths;
    default:
        return S::Whole;
    }
}

// Title, year and column heads; returns the first row of the table's body.
int chapterHead(TemplateBook::Sheet& s, const QString& title, const QStringList& heads, int columns) {
    s.text(1, 1, title, S::Title);
    s.merge(1, 1, columns);
    s.height(1, 30);
    s.text(2, 1, QStringLiteral("Anul"), S::BoldRight);
    s.text(2, 2, QStringLiteral("[ANUL]"), S::Bold);
    s.height(4, 36);
    for (int c = 0; c < heads.size(); ++c) {
        s.text(4, c + 1, heads.at(c), S::Header);
        s.text(5, c + 1,
               c == 0   ? QStringLiteral("A")
               : c == 1 ? QStringLiteral("B")
                        : QString::number(c - 1),
               S::HeadNumber);
    }
    s.repeatRows(4, 5);
    s.freezeRows(5);
    s.header = kHeader;
    return 6;
}

void chapterSheet(TemplateBook& book, const TotalsSheet& t) {
    TemplateBook::Sheet& s = book.addSheet(t.sheet);
    const ChapterLayout& l = *t.layout;
    QStringList heads{QStringLiteral("Denumire"), QStringLiteral("Cod rand")};
    for (const TotalsColumn& c : t.columns)
        heads << headOf(l.columns.at(c.gridColumn));
    s.column(1, 52);
    s.column(2, 6);
    for (int c = 0; c < t.columns.size(); ++c)
        s.column(c + 3, 14);
    int row = chapterHead(s, l.title.join(QLatin1Char(' ')), heads, int(heads.size()));
    for (int r = 0; r < l.rows.size(); ++r, ++row) {
        s.text(row, 1, l.rows.at(r).label, S::Label);
        s.text(row, 2, l.rows.at(r).code, S::Code);
        for (int c = 0; c < t.columns.size(); ++c)
            s.text(row, c + 3, TotalsSheet::marker(t.columns.at(c), r + 1), styleOf(t.columns.at(c).scale));
    }
}

void buildingsSheet(TemplateBook& book) {
    TemplateBook::Sheet& s = book.addSheet(TotalsReport::BuildingsSheet);
    const ChapterLayout& l = *ChapterLayout::named(QStringLiteral("11"));
    s.column(1, 52);
    s.column(2, 6);
    s.column(3, 12);
    s.column(4, 16);
    int row = chapterHead(s, l.title.join(QLatin1Char(' ')),
                          {QStringLiteral("Denumire"), QStringLiteral("Cod"), QStringLiteral("Numar cladiri"),
                           QStringLiteral("Suprafata construita (m.p.)")},
                          4);
    s.text(row, 1, QStringLiteral("Cladiri de locuit, dupa materialul de constructie"), S::Bold);
    s.merge(row, 1, 4);
    ++row;
    int k = 1;
    const QStringList& materials = Schema::MaterialNames();
    for (int m = 0; m < materials.size(); ++m, ++k, ++row) {
        QString name = materials.at(m).trimmed();
        if (name.endsWith(QLatin1Char(',')))
            name.chop(1);
        s.text(row, 1, QStringLiteral("    %1 = %2").arg(m + 1).arg(name), S::Label);
        s.text(row, 2, QString::number(m + 1), S::Code);
        s.text(row, 3, QStringLiteral("#T%1").arg(k), S::Whole);
        s.text(row, 4, QStringLiteral("#S%1").arg(k), S::Hundredths);
    }
    s.text(row, 1, QStringLiteral("Anexe gospodaresti"), S::Bold);
    s.merge(row, 1, 4);
    ++row;
    for (const QString& code : TotalsQuery::annexes()) {
        s.text(row, 1, l.rows.at(l.rowOf(code)).label, S::Label);
        s.text(row, 2, code, S::Code);
        s.text(row, 3, QStringLiteral("#T%1").arg(k), S::Whole);
        s.text(row, 4, QStringLiteral("#S%1").arg(k), S::Hundredths);
        ++k;
        ++row;
    }
}

void summarySheet(TemplateBook& book) {
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Rezumat"));
    s.column(1, 8);
    s.column(2, 34);
    s.column(3, 8);
    s.column(4, 10);
    s.column(5, 16);
    s.column(6, 6, true);
    s.text(1, 1, QStringLiteral("[Primaria]"), S::Bold);
    s.merge(1, 1, 3);
    s.text(2, 1, QStringLiteral("[Judetul]"), S::Bold);
    s.merge(2, 1, 3);
    s.text(1, 4, QStringLiteral("Anul"), S::BoldRight);
    s.text(1, 5, QStringLiteral("[ANUL]"), S::Bold);
    s.text(4, 1, QStringLiteral("REGISTRUL AGRICOL - TOTALURI PE CAPITOLE"), S::Title);
    s.merge(4, 1, 5);
    s.height(4, 24);
    s.text(5, 1, QStringLiteral("[Localitatea]"), S::Bold);
    s.merge(5, 1, 3);
    s.text(5, 4, QStringLiteral("[TipRA]"), S::Bold);
    s.text(7, 1, QStringLiteral("Volumele cuprinse in totaluri"), S::Bold);
    s.merge(7, 1, 5);
    const QStringList heads{QStringLiteral("Nr. crt."), QStringLiteral("Localitatea"), QStringLiteral("Tip"),
                            QStringLiteral("Volum"), QStringLiteral("Numar pozitii")};
    s.height(8, 26);
    for (int c = 0; c < heads.size(); ++c)
        s.text(8, c + 1, heads.at(c), S::Header);
    const QStringList detail{QStringLiteral("%NRCRT"), QStringLiteral("#LOCALIT"), QStringLiteral("#TIPRA"),
                             QStringLiteral("#VOLUM"), QStringLiteral("#NRPOZ")};
    const QList<S> styles{S::Code, S::Label, S::Code, S::Code, S::Whole};
    for (int c = 0; c < detail.size(); ++c)
        s.text(9, c + 1, detail.at(c), styles.at(c));
    s.text(9, 6, QStringLiteral("#DBF"), S::Hidden);
    s.text(10, 1, QStringLiteral("Total pozitii"), S::TotalLabel);
    for (int c = 2; c <= 4; ++c)
        s.blank(10, c, S::TotalLabel);
    s.merge(10, 1, 4);
    s.formula(10, 5, QStringLiteral("SUM(E9:E9)"), S::TotalWhole);
    s.text(12, 1, QStringLiteral("Suprafetele sunt in hectare, afara de cap. 4b), 4c) si 11 (metri patrati);"));
    s.text(13, 1, QStringLiteral("cantitatile de ingrasaminte sunt in kilograme."));
    s.repeatRows(8, 8);
    s.header = kHeader;
}

} // namespace

XlsxPack::Parts ModelTotalTemplate::parts() {
    TemplateBook book;
    summarySheet(book);
    for (const TotalsSheet& t : TotalsQuery::sheets())
        chapterSheet(book, t);
    buildingsSheet(book);
    return book.parts();
}
