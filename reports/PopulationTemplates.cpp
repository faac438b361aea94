#include "reports/PopulationTemplates.h"

#include "reports/CellRef.h"
#include "reports/TemplateBook.h"

#include <QList>

namespace {

using S = TemplateBook::Style;

const QString kTypeNote = QStringLiteral(
    "* TIP poate fi: 1 - persoane fizice cu domiciliul in localitate; 2 - persoane fizice cu domiciliul in alte "
    "localitati; 3 - pers.juridice cu sediul in localitate; 4 - pers.juridice cu sediul in alte localitati;");

struct Head {
    QString text;
    double width;
};

QString letter(int column) {
    return QString::fromLatin1(CellRef::columnName(column));
}

// The county and the commune on the first rows, as the register's own forms carry them.
void townHall(TemplateBook::Sheet& s, int row, int column = 1) {
    s.text(row, column, QStringLiteral("Judetul:"), S::Bold);
    s.text(row, column + 2, QStringLiteral("#JUDET"), S::Bold);
    s.text(row + 1, column, QStringLiteral("Comuna:"), S::Bold);
    s.text(row + 1, column + 2, QStringLiteral("#COMUNA"), S::Bold);
}

void title(TemplateBook::Sheet& s, int row, const QString& text, int columns) {
    s.text(row, 1, text, S::Title);
    s.merge(row, 1, columns);
    s.height(row, 26);
}

// Column heads on `row`, their numbers under them, both printed on every page.
void heads(TemplateBook::Sheet& s, int row, const QList<Head>& list, double height = 30) {
    for (int c = 0; c < list.size(); ++c) {
        s.column(c + 1, list.at(c).width);
        s.text(row, c + 1, list.at(c).text, S::Header);
        s.text(row + 1, c + 1, QString::number(c + 1), S::HeadNumber);
    }
    s.height(row, height);
    s.repeatRows(row, row + 1);
    s.freezeRows(row + 1);
}

// The detail row: its cells in order, then the "#DBF" marker after them.
void detail(TemplateBook::Sheet& s, int row, const QList<QPair<QString, S>>& cells) {
    for (int c = 0; c < cells.size(); ++c)
        s.text(row, c + 1, cells.at(c).first, cells.at(c).second);
    s.text(row, int(cells.size()) + 1, QStringLiteral("#DBF"), S::Hidden);
}

// A sum under a column, over the row above the detail row down to it, so it widens as records come.
void sum(TemplateBook::Sheet& s, int totalRow, int column, S style = S::TotalWhole) {
    const QString c = letter(column);
    s.formula(totalRow, column, QStringLiteral("SUM(%1%2:%1%3)").arg(c).arg(totalRow - 2).arg(totalRow - 1), style);
}

void totalCaption(TemplateBook::Sheet& s, int row, const QString& text, int lastColumn) {
    s.text(row, 1, text, S::TotalLabel);
    for (int c = 2; c <= lastColumn; ++c)
        s.blank(row, c, S::TotalLabel);
    s.merge(row, 1, lastColumn);
}

XlsxPack::Parts population() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Evidenta populatiei"));
    s.landscape = true;
    townHall(s, 1);
    title(s, 3, QStringLiteral("Evidenta populatiei"), 13);
    s.text(4, 1, QStringLiteral("Localitatea:"), S::Bold);
    s.text(4, 3, QStringLiteral("#Localitatea"), S::Bold);
    s.text(5, 1, QStringLiteral("Sex:"), S::Bold);
    s.text(5, 3, QStringLiteral("#Sex"), S::Bold);
    s.text(6, 1, QStringLiteral("Data nasterii:"), S::Bold);
    s.text(6, 3, QStringLiteral("#DataNasterii"), S::Bold);
    heads(s, 7,
          {{QStringLiteral("Nr. crt."), 6},
           {QStringLiteral("Localitatea"), 16},
           {QStringLiteral("Numele si prenumele"), 30},
           {QStringLiteral("Codul numeric personal"), 15},
           {QStringLiteral("Data nasterii"), 11},
           {QStringLiteral("Pozitia"), 7},
           {QStringLiteral("Volumul"), 7},
           {QStringLiteral("Strada"), 20},
           {QStringLiteral("Nr."), 6},
           {QStringLiteral("Bloc"), 6},
           {QStringLiteral("Scara"), 6},
           {QStringLiteral("Etaj"), 5},
           {QStringLiteral("Ap."), 5}});
    detail(s, 9,
           {{QStringLiteral("%NRCRT"), S::Code},
            {QStringLiteral("#Localit"), S::Label},
            {QStringLiteral("#NUMEP"), S::Label},
            {QStringLiteral("#CNP"), S::Code},
            {QStringLiteral("#DATAN"), S::Code},
            {QStringLiteral("#POZ"), S::Code},
            {QStringLiteral("#Volum"), S::Code},
            {QStringLiteral("#Strada1"), S::Label},
            {QStringLiteral("#Nr1"), S::Code},
            {QStringLiteral("#Bloc1"), S::Code},
            {QStringLiteral("#Scara1"), S::Code},
            {QStringLiteral("#Etaj1"), S::Code},
            {QStringLiteral("#Apart1"), S::Code}});
    s.column(14, 4, true);
    s.header = QStringLiteral("&L&8Evidenta populatiei&R&8&D");
    return book.parts();
}

XlsxPack::Parts byAge() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Persoane pe gospodarie"));
    townHall(s, 1);
    title(s, 3, QStringLiteral("LISTA NUMARULUI DE PERSOANE PE GOSPODARIE"), 7);
    s.text(4, 1, QStringLiteral("#nascute"), S::Bold);
    s.merge(4, 1, 7);
    heads(s, 5,
          {{QStringLiteral("Nr. crt."), 6},
           {QStringLiteral("Localitatea"), 18},
           {QStringLiteral("Volumul"), 8},
           {QStringLiteral("Pozitia"), 8},
           {QStringLiteral("Rol"), 8},
           {QStringLiteral("Numele si prenumele capului de gospodarie"), 34},
           {QStringLiteral("Numar persoane"), 10}});
    detail(s, 7,
           {{QStringLiteral("%NRCRT"), S::Code},
            {QStringLiteral("#LOCALIT"), S::Label},
            {QStringLiteral("#VOLUM"), S::Code},
            {QStringLiteral("#POZ"), S::Code},
            {QStringLiteral("#ROL"), S::Code},
            {QStringLiteral("#NUME1"), S::Label},
            {QStringLiteral("#NRP"), S::Whole}});
    s.column(8, 4, true);
    s.header = QStringLiteral("&L&8Lista numarului de persoane pe gospodarie&R&8&D");
    return book.parts();
}

XlsxPack::Parts familySizes() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Membri pe familie"));
    townHall(s, 1);
    title(s, 3, QStringLiteral("CENTRALIZATOR NUMAR MEMBRI PE FAMILIE"), 4);
    s.text(4, 1, QStringLiteral("#anulx"), S::Bold);
    s.merge(4, 1, 4);
    heads(s, 5,
          {{QStringLiteral("Nr. crt."), 8},
           {QStringLiteral("Localitatea"), 30},
           {QStringLiteral("Numar membri in familie"), 16},
           {QStringLiteral("Numar familii"), 16}});
    detail(s, 7,
           {{QStringLiteral("%NRCRT"), S::Code},
            {QStringLiteral("#LOCALIT"), S::Label},
            {QStringLiteral("#NRM"), S::Code},
            {QStringLiteral("#NRFAM"), S::Whole}});
    s.column(5, 4, true);
    s.header = QStringLiteral("&L&8Centralizator numar membri pe familie&R&8&D");
    return book.parts();
}

// Both street registers: the town hall under "U.A.T.", then the title.
void streetHead(TemplateBook::Sheet& s, int columns, const QString& subtitle) {
    s.text(1, 1, QStringLiteral("U.A.T."), S::Bold);
    s.text(1, 2, QStringLiteral("#Localitatea"), S::Bold);
    s.text(2, 1, QStringLiteral("Judetul:"), S::Bold);
    s.text(2, 2, QStringLiteral("#JUDET"), S::Bold);
    title(s, 3, QStringLiteral("Nomenclator stradal"), columns);
    s.text(4, 1, subtitle, S::Bold);
    s.merge(4, 1, columns);
}

XlsxPack::Parts streetsByHousehold() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Nomenclator stradal"));
    streetHead(s, 6, QStringLiteral("Dupa gospodarii"));
    heads(s, 5,
          {{QStringLiteral("Nr. crt."), 7},
           {QStringLiteral("Localitatea"), 18},
           {QStringLiteral("Numele si prenumele / Denumirea"), 34},
           {QStringLiteral("Strada"), 22},
           {QStringLiteral("Nr."), 8},
           {QStringLiteral("TIP *"), 6}});
    detail(s, 7,
           {{QStringLiteral("%NRCRT"), S::Code},
            {QStringLiteral("#Localit"), S::Label},
            {QStringLiteral("#NUME"), S::Label},
            {QStringLiteral("#STRADA"), S::Label},
            {QStringLiteral("#NR"), S::Code},
            {QStringLiteral("#TIPRA"), S::Code}});
    s.column(7, 4, true);
    s.text(9, 1,
           QStringLiteral("* TIP: 1 - persoane fizice cu domiciliul in localitate; 3 - pers.juridice cu sediul "
                          "in localitate;"));
    s.header = QStringLiteral("&L&8Nomenclator stradal - dupa gospodarii&R&8&D");
    return book.parts();
}

XlsxPack::Parts streetsByStreet() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Nomenclator stradal"));
    streetHead(s, 4, QStringLiteral("Dupa strazi"));
    heads(s, 5,
          {{QStringLiteral("Nr. crt."), 8},
           {QStringLiteral("Localitatea"), 24},
           {QStringLiteral("Strada"), 30},
           {QStringLiteral("Numar locuinte"), 14}});
    detail(s, 7,
           {{QStringLiteral("%NRCRT"), S::Code},
            {QStringLiteral("#Localit"), S::Label},
            {QStringLiteral("#STRADA"), S::Label},
            {QStringLiteral("#NRLOC"), S::Whole}});
    s.column(5, 4, true);
    totalCaption(s, 8, QStringLiteral("TOTAL LOCUINTE"), 3);
    sum(s, 8, 4);
    s.header = QStringLiteral("&L&8Nomenclator stradal - dupa strazi&R&8&D");
    return book.parts();
}

// The land groups of the accounting reports: heading and the marker number, intravilan then extravilan.
const QList<QPair<QString, int>>& landGroups() {
    static const QList<QPair<QString, int>> groups = {
        {QStringLiteral("Teren arabil"), 1},     {QStringLiteral("Pasuni"), 2},
        {QStringLiteral("Fanete"), 3},           {QStringLiteral("Vii"), 5},
        {QStringLiteral("Livezi"), 8},           {QStringLiteral("Vegetatie forestiera (ha)"), 11},
        {QStringLiteral("din care paduri"), 12}, {QStringLiteral("Drumuri si cai ferate (ha)"), 13},
        {QStringLiteral("Curti cladiri"), 14},   {QStringLiteral("Teren cu ape"), 16},
        {QStringLiteral("Neproductiiv"), 15},
    };
    return groups;
}

// The land cells from `column` on: group heads on `row`, "Intrav."/"Extrav." under them, the markers
// on the detail row and, with a total row, their sums. Returns the column after the last.
int landCells(TemplateBook::Sheet& s, int row, int column, int detailRow, int totalRow) {
    for (const auto& [head, k] : landGroups()) {
        s.text(row, column, head, S::Header);
        s.blank(row, column + 1, S::Header);
        s.merge(row, column, column + 1);
        s.text(row + 1, column, QStringLiteral("Intrav."), S::Header);
        s.text(row + 1, column + 1, QStringLiteral("Extrav."), S::Header);
        s.text(detailRow, column, QStringLiteral("#INTRA%1").arg(k), S::Hectares);
        s.text(detailRow, column + 1, QStringLiteral("#EXTRA%1").arg(k), S::Hectares);
        for (int c = column; c <= column + 1; ++c) {
            s.column(c, 9);
            if (totalRow)
                sum(s, totalRow, c, S::TotalLabel);
        }
        column += 2;
    }
    return column;
}

// The building cells from `column` on, in the order the reports hold them: for each house its
// area, material code and year, then the outbuildings. `sumAll` totals years and codes as well.
int buildingCells(TemplateBook::Sheet& s, int row, int column, int detailRow, int totalRow, bool sumAll) {
    const QStringList houses{QStringLiteral("Casa I"), QStringLiteral("Casa II"), QStringLiteral("Casa III"),
                             QStringLiteral("Casa IV")};
    for (int h = 0; h < 4; ++h) {
        const int base = 3 * h;
        s.text(row, column, houses.at(h), S::Header);
        s.blank(row, column + 1, S::Header);
        s.blank(row, column + 2, S::Header);
        s.merge(row, column, column + 2);
        s.text(row + 1, column, QStringLiteral("Suprafata mp"), S::Header);
        s.text(row + 1, column + 1, QStringLiteral("Cod material"), S::Header);
        s.text(row + 1, column + 2, QStringLiteral("Anul constr."), S::Header);
        s.text(detailRow, column, QStringLiteral("#S%1").arg(base + 1), S::Hundredths);
        s.text(detailRow, column + 1, QStringLiteral("#S%1").arg(base + 3), S::Code);
        s.text(detailRow, column + 2, QStringLiteral("#S%1").arg(base + 2), S::Code);
        s.column(column, 9);
        s.column(column + 1, 7);
        s.column(column + 2, 7);
        if (totalRow) {
            sum(s, totalRow, column, S::TotalLabel);
            if (sumAll) {
                sum(s, totalRow, column + 1);
                sum(s, totalRow, column + 2);
            } else {
                s.blank(totalRow, column + 1, S::TotalLabel);
                s.blank(totalRow, column + 2, S::TotalLabel);
            }
        }
        column += 3;
    }
    const QList<QPair<QString, int>> annexes{{QStringLiteral("Cladiri Anexe"), 19},
                                             {QStringLiteral("Grajduri"), 13},
                                             {QStringLiteral("Magazii"), 15},
                                             {QStringLiteral("Garaje"), 18}};
    for (const auto& [head, k] : annexes) {
        s.text(row, column, head, S::Header);
        s.text(row + 1, column, QStringLiteral("mp"), S::Header);
        s.text(detailRow, column, QStringLiteral("#S%1").arg(k), S::Hundredths);
        s.column(column, 9);
        if (totalRow)
            sum(s, totalRow, column, S::TotalLabel);
        ++column;
    }
    return column;
}

// Head cells spanning both head rows for the identification columns.
void idHeads(TemplateBook::Sheet& s, int row, const QList<Head>& list) {
    for (int c = 0; c < list.size(); ++c) {
        s.column(c + 1, list.at(c).width);
        s.text(row, c + 1, list.at(c).text, S::Header);
        s.blank(row + 1, c + 1, S::Header);
    }
}

void numbers(TemplateBook::Sheet& s, int row, int lastColumn) {
    for (int c = 1; c <= lastColumn; ++c)
        s.text(row, c, QString::number(c), S::HeadNumber);
}

const QList<Head>& positionHeads() {
    static const QList<Head> list = {{QStringLiteral("Vol."), 5},
                                     {QStringLiteral("Poz."), 5},
                                     {QStringLiteral("TIP *"), 5},
                                     {QStringLiteral("Rol"), 7},
                                     {QStringLiteral("Numele si prenumele / Denumirea"), 26},
                                     {QStringLiteral("CNP / CUI"), 14},
                                     {QStringLiteral("Localitatea"), 14},
                                     {QStringLiteral("Adresa"), 26},
                                     {QStringLiteral("Domiciliul"), 26}};
    return list;
}

void positionCells(TemplateBook::Sheet& s, int row) {
    const QList<QPair<QString, S>> cells{
        {QStringLiteral("#VOLUM"), S::Code},      {QStringLiteral("#POZ"), S::Code},
        {QStringLiteral("#TIPRA"), S::Code},      {QStringLiteral("#ROL"), S::Code},
        {QStringLiteral("#NUMEP"), S::Label},     {QStringLiteral("#CNP"), S::Code},
        {QStringLiteral("#LOCALIT"), S::Label},   {QStringLiteral("#ADRESA"), S::Label},
        {QStringLiteral("#DOMICILIUL"), S::Label}};
    for (int c = 0; c < cells.size(); ++c)
        s.text(row, c + 1, cells.at(c).first, cells.at(c).second);
}

XlsxPack::Parts cumulated() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Contabilitate"));
    s.landscape = true;
    s.text(1, 1, QStringLiteral("Judetul:"), S::Bold);
    s.text(1, 2, QStringLiteral("#JUDET"), S::Bold);
    s.text(1, 3, QStringLiteral("Comuna:"), S::BoldRight);
    s.text(1, 4, QStringLiteral("#COMUNA"), S::Bold);
    idHeads(s, 2,
            {{QStringLiteral("Localitatea"), 14},
             {QStringLiteral("Rol"), 7},
             {QStringLiteral("Numele si prenumele / Denumirea"), 26},
             {QStringLiteral("CNP / CUI"), 14}});
    s.height(2, 30);
    s.height(3, 26);
    s.text(5, 1, QStringLiteral("#LOCALIT"), S::Label);
    s.text(5, 2, QStringLiteral("#ROL"), S::Code);
    s.text(5, 3, QStringLiteral("#NUMEP"), S::Label);
    s.text(5, 4, QStringLiteral("#CNP"), S::Code);
    int column = landCells(s, 2, 5, 5, 6);
    column = buildingCells(s, 2, column, 5, 6, true);
    numbers(s, 4, column - 1);
    s.text(5, column, QStringLiteral("#DBF"), S::Hidden);
    s.column(column, 4, true);
    totalCaption(s, 6, QStringLiteral("TOTAL"), 4);
    s.repeatRows(2, 4);
    s.freezeRows(4);
    s.header = QStringLiteral("&L&8Raport contabilitate - cumulat&R&8&D");
    return book.parts();
}

XlsxPack::Parts land() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Terenuri"));
    s.landscape = true;
    townHall(s, 1);
    title(s, 3, QStringLiteral("TERENURI AFLATE IN PROPRIETATE PE RAZA LOCALITATII"), 31);
    idHeads(s, 5, positionHeads());
    s.height(5, 30);
    s.height(6, 26);
    positionCells(s, 8);
    const int column = landCells(s, 5, 10, 8, 9);
    numbers(s, 7, column - 1);
    s.text(8, column, QStringLiteral("#DBF"), S::Hidden);
    s.column(column, 4, true);
    totalCaption(s, 9, QStringLiteral("TOTAL"), 9);
    s.text(11, 1, kTypeNote);
    s.repeatRows(5, 7);
    s.freezeRows(7);
    s.header = QStringLiteral("&L&8Terenuri aflate in proprietate&R&8&D");
    return book.parts();
}

XlsxPack::Parts buildings() {
    TemplateBook book;
    TemplateBook::Sheet& s = book.addSheet(QStringLiteral("Constructii"));
    s.landscape = true;
    s.text(1, 1, QStringLiteral("Judetul:"), S::Bold);
    s.text(1, 3, QStringLiteral("#JUDET"), S::Bold);
    s.text(1, 5, QStringLiteral("Comuna:"), S::BoldRight);
    s.text(1, 6, QStringLiteral("#COMUNA"), S::Bold);
    title(s, 2, QStringLiteral("CONSTRUCTII PE RAZA LOCALITATII"), 26);
    idHeads(s, 4, positionHeads());
    s.height(4, 30);
    s.height(5, 26);
    positionCells(s, 7);
    int column = buildingCells(s, 4, 10, 7, 8, false);
    // The outbuildings of the row together: the four cells just before this one.
    s.text(4, column, QStringLiteral("Total anexe"), S::Header);
    s.text(5, column, QStringLiteral("mp"), S::Header);
    s.formula(7, column, QStringLiteral("SUM(%1%3:%2%3)").arg(letter(column - 4), letter(column - 1)).arg(7),
              S::Hundredths);
    s.column(column, 10);
    sum(s, 8, column, S::TotalLabel);
    ++column;
    numbers(s, 6, column - 1);
    s.text(7, column, QStringLiteral("#DBF"), S::Hidden);
    s.column(column, 4, true);
    totalCaption(s, 8, QStringLiteral("TOTAL"), 9);
    s.text(10, 1, kTypeNote);
    s.repeatRows(4, 6);
    s.freezeRows(6);
    s.header = QStringLiteral("&L&8Constructii pe raza localitatii&R&8&D");
    return book.parts();
}

} // namespace

const QStringList& PopulationTemplates::stems() {
    static const QStringList list{QStringLiteral("EviPop"),     QStringLiteral("ListaPers"),   QStringLiteral("NrMem"),
                                  QStringLiteral("NomStradal"), QStringLiteral("NomStradal2"), QStringLiteral("Contab"),
                                  QStringLiteral("CCT"),        QStringLiteral("CCC")};
    return list;
}

XlsxPack::Parts PopulationTemplates::parts(const QString& stem) {
    if (stem == QLatin1String("EviPop"))
        return population();
    if (stem == QLatin1String("ListaPers"))
        return byAge();
    if (stem == QLatin1String("NrMem"))
        return familySizes();
    if (stem == QLatin1String("NomStradal"))
        return streetsByHousehold();
    if (stem == QLatin1String("NomStradal2"))
        return streetsByStreet();
    if (stem == QLatin1String("Contab"))
        return cumulated();
    if (stem == QLatin1String("CCT"))
        return land();
    if (stem == QLatin1String("CCC"))
        return buildings();
    return {};
}
