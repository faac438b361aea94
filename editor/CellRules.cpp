#include "editor/CellRules.h"

#include "app/TextFormat.h"
#include "editor/CellNumber.h"

const QString CellRules::ComputedMessage = QStringLiteral("Aceasta linie/coloana se calculeaza automat !!");
const QString CellRules::GardenHaMessage = QStringLiteral("Gradinile familiale nu pot fi mai mari de 15 ari !");
const QString CellRules::GardenLimitMessage = QStringLiteral("Gradinile familiale au maxim 15 ari !");
const QString CellRules::LeaseMessage =
    QStringLiteral("Suprafata calculata automat din Cap.2b)! Setare din Administrare!");
const QString CellRules::CommaMessage = QStringLiteral("Separatorul zecimal este punctul: scrieti 2.5, nu 2,5 !");
const QString CellRules::WholeNumberMessage = QStringLiteral("Aici se scriu numai numere intregi, fara virgula !");
const QString CellRules::NegativeMessage = QStringLiteral("Nu se pot scrie valori negative !");

QString CellRules::yearMessage(int row) {
    return QStringLiteral("Anul constructiei gresit la linia ") + QString::number(row) + QLatin1Char('!');
}

namespace {

constexpr qint64 MaxAri = 9999; // 99.99 ari, in hundredths: more is a hectare, typed elsewhere
constexpr int OldestBuilding = 1000;

// The ha cell of a row typed in ares only.
bool isAresOnlyHa(const ChapterLayout& l, int column, int row) {
    return l.aresOnlyRow > 0 && row == l.aresOnlyRow - 1 && l.kindAt(column, row) == CellKind::AreaHa;
}

// The chapter whose lease rows follow the parcels.
const ChapterLayout* leaseChapter() {
    for (const ChapterLayout& l : ChapterLayout::all()) {
        if (l.leases.received > 0)
            return &l;
    }
    return nullptr;
}

QString wholeOrEmpty(qint64 v4) {
    const qint64 w = CellNumber::whole(v4);
    return w == 0 ? QString() : QString::number(w);
}

// An ari cell: two decimals cut, never a hectare or more.
QString ariText(qint64 v4) {
    return CellNumber::blankIfZero(std::min(CellNumber::cut(v4, 2), MaxAri), 2);
}

// Two decimals cut, written as short as it goes: 12.5, 7, 12.34.
QString shortHundredths(qint64 v4) {
    const qint64 h = CellNumber::cut(v4, 2);
    if (h == 0)
        return {};
    QString s = CellNumber::fixed(h, 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace

bool CellRules::isComputed(const ChapterLayout& layout, int column, int row) {
    if (row < 0 || row >= layout.rows.size())
        return false;
    return layout.rows.at(row).computed || layout.columns.value(column).total;
}

bool CellRules::isEditable(const ChapterLayout& layout, int column, int row, bool autoArenda) {
    if (!layout.isValueColumn(column) || row < 0 || row >= layout.rows.size())
        return false;
    if (isComputed(layout, column, row) || isAresOnlyHa(layout, column, row))
        return false;
    if (layout.leases.received > 0)
        return Cap3SCellChanging(column, row, autoArenda).accepted;
    return true;
}

CellRules::Verdict CellRules::FiltrareValoare(const ChapterLayout& layout, int column, int row, QChar ch) {
    if (layout.kindAt(column, row) == CellKind::Text)
        return {ch != QLatin1Char('"'), {}};
    const bool separator = ch == QLatin1Char('.');
    // A comma or a minus sign is a number typed the wrong way: dropping it silently would turn
    // "2,5" into 25 and "-7" into 7, so the clerk is told.
    const bool comma = ch == QLatin1Char(',');
    const bool minus = ch == QLatin1Char('-');
    if (!separator && !comma && !minus && !ch.isDigit())
        return {false, {}};
    if (!layout.isValueColumn(column))
        return {false, {}};
    if (isComputed(layout, column, row))
        return {false, ComputedMessage};
    if (isAresOnlyHa(layout, column, row))
        return {false, GardenHaMessage};
    if (comma)
        return {false, layout.separatorRefused(column, row) ? WholeNumberMessage : CommaMessage};
    if (minus)
        return {false, NegativeMessage};
    if (separator && layout.separatorRefused(column, row))
        return {false, {}};
    return {true, {}};
}

CellRules::Accepted CellRules::ValoarePreluata(const ChapterLayout& layout, int column, int row, const QString& text,
                                               int calendarYear) {
    const CellKind kind = layout.kindAt(column, row);
    const qint64 v = CellNumber::value(text);

    if (layout.roundedInput) {
        if (v == 0)
            return {};
        return {kind == CellKind::Hundredths ? CellNumber::fixed(CellNumber::round(v, 2), 2)
                                             : CellNumber::fixed(CellNumber::round(v, 3), 3)};
    }
    if (layout.aresOnlyRow > 0 && row == layout.aresOnlyRow - 1 && v > layout.aresOnlyMost * CellNumber::Scale)
        return {CellNumber::fixed(layout.aresOnlyMost * 100, 2), GardenLimitMessage};

    switch (kind) {
    case CellKind::Text:
        return {layout.cleanTexts ? TextFormat::CleanText(text) : text};
    case CellKind::Label:
    case CellKind::Code:
    case CellKind::Unit:
    case CellKind::ByRow:
        return {text};
    case CellKind::MaterialCode:
        return {v > 5 * CellNumber::Scale ? QString() : wholeOrEmpty(v)};
    case CellKind::Year:
        if (v == 0)
            return {};
        if (v < OldestBuilding * CellNumber::Scale || v > calendarYear * CellNumber::Scale)
            return {QString(), yearMessage(row)};
        return {QString::number(CellNumber::whole(v))};
    case CellKind::Hundredths:
        if (layout.fullHundredths)
            return {CellNumber::blankIfZero(CellNumber::round(v, 2), 2)};
        return {shortHundredths(v)};
    case CellKind::Thousandths:
        return {CellNumber::blankIfZero(CellNumber::round(v, 3), 3)};
    case CellKind::Count:
    case CellKind::AreaHa:
        return {wholeOrEmpty(v)};
    case CellKind::AreaAri:
        return {ariText(v)};
    }
    return {text};
}

std::optional<quint32> CellRules::DesenareCelule(const ChapterLayout& layout, int row) {
    if (layout.shaded && row >= 0 && row < layout.rows.size() && layout.rows.at(row).computed)
        return ShadeColour;
    return std::nullopt;
}

CellRules::Verdict CellRules::Cap3SCellChanging(int /*column*/, int row, bool autoArenda) {
    const ChapterLayout* l = leaseChapter();
    if (!l || row < 0 || row >= l->rows.size() || l->rows.at(row).computed)
        return {false, {}};
    if (row == l->leases.received - 1 || row == l->leases.given - 1)
        return autoArenda ? Verdict{false, LeaseMessage} : Verdict{true, {}};
    return {true, {}};
}

quint32 CellRules::colourOf(const ChapterLayout& layout, int column, int row) {
    if (layout.shaded && layout.columns.value(column).total)
        return ShadeColour;
    return DesenareCelule(layout, row).value_or(BaseColour);
}
