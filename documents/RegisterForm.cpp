#include "documents/RegisterForm.h"

#include "editor/ChapterLayout.h"

#include <stdexcept>

namespace {

using F = RegisterForm::Format;
using Cell = RegisterForm::Cell;

QString n(int v) {
    return QString::number(v);
}

// ha and ari of an area field, placed by `group` (the number of the year group or column).
QList<Cell> area(
    const QString& field, const QString& title, const QString& prefixHa, const QString& prefixAri, F ariFormat,
    std::function<int(int)> group = [](int k) { return k; }) {
    const F haFormat = ariFormat == F::AresWhole ? F::HectaresOfWholeAres : F::Hectares;
    return {{field, haFormat, title + QStringLiteral(" ha"),
             [=](int k, int r) { return prefixHa + n(group(k)) + n(r) + '.'; }},
            {field, ariFormat, title + QStringLiteral(" ari"),
             [=](int k, int r) { return prefixAri + n(group(k)) + n(r) + '.'; }}};
}

// Chapter 2a: three areas a year; column c of the fifteen is written as nothing when it is 1.
QList<Cell> chapter2a() {
    QList<Cell> cells;
    const QList<QPair<QString, QString>> fields{{QStringLiteral("TOT"), QStringLiteral("Total")},
                                                {QStringLiteral("LOC"), QStringLiteral("In localitate")},
                                                {QStringLiteral("ALTE"), QStringLiteral("In alte localitati")}};
    for (int f = 0; f < fields.size(); ++f) {
        const auto column = [f](int k) {
            const int c = 3 * k - 2 + f;
            return c == 1 ? QString() : n(c);
        };
        cells << Cell{fields[f].first, F::Hectares, fields[f].second + QStringLiteral(" ha"),
                      [column](int k, int r) { return ".2" + column(k) + 'H' + n(r) + ']'; }}
              << Cell{fields[f].first, F::Ares, fields[f].second + QStringLiteral(" ari"),
                      [column](int k, int r) { return ".2" + column(k) + 'A' + n(r) + ']'; }};
    }
    return cells;
}

Cell single(
    const QString& field, F format, const QString& title, const QString& prefix,
    std::function<int(int)> group = [](int k) { return k; }) {
    return {field, format, title, [=](int k, int r) { return prefix + n(group(k)) + n(r) + '.'; }};
}

const auto odd = [](int k) { return 2 * k - 1; };
const auto even = [](int k) { return 2 * k; };

QList<RegisterForm::Chapter> build() {
    using C = RegisterForm::Chapter;
    QList<C> list;
    list << C{"2a", "Cap.2a)...", 18, chapter2a(), true};
    list << C{"3", "Cap.3...", 17, area("S", "Suprafata", ".C3H", ".C3A", F::AresShort), true};
    list << C{"4a", "Cap.4a)...", 166, area("S", "Suprafata", ".C4H", ".C4A", F::Ares), true};
    list << C{"4b", "Cap.4b)...", 15, {single("S", F::Hundredths, "metri patrati", ".C4B")}};
    list << C{"4c", "Cap.4C)...", 17, {single("S", F::Hundredths, "metri patrati", ".C4C")}};
    list << C{"5a",
              "Cap.5a)...",
              23,
              {single("R", F::Count, "pomi de rod", ".PR"), single("T", F::Count, "pomi tineri", ".PT")}};
    list << C{"5b", "Cap.5b)...", 27,
              area("S", "Suprafata", ".BH", ".BA", F::AresWhole, odd) +
                  QList<Cell>{single("N", F::Count, "Nr. pomi", ".BB", even)}};
    list << C{"5c", "Cap.5c)...", 5, area("S", "Suprafata", ".C5CH", ".C5CA", F::AresWhole)};
    list << C{"5d", "Cap.5d)...", 13, area("S", "Suprafata", ".C5DH", ".C5DA", F::AresWhole)};
    list << C{"6", "Cap.6...", 25, area("S", "Suprafata", ".C6H", ".C6A", F::AresWhole)};
    list << C{"7",
              "Cap.7...",
              72,
              {single("SEMI", F::Count, "capete sem. I", ".C7S", odd),
               single("SEMII", F::Count, "capete sem. II", ".C7S", even)}};
    list << C{"8",
              "Cap.8...",
              79,
              {single("SEMI", F::Count, "capete sem. I", ".C8S", odd),
               single("SEMII", F::Count, "capete sem. II", ".C8S", even)}};
    list << C{"9", "Cap.9...", 61, {single("N", F::Count, "bucati", ".C9")}};
    list << C{"10a",
              "Cap.10 a)...",
              8,
              {single("S", F::Hundredths, "Suprafata ha", ".C10H", odd),
               single("C", F::Thousandths, "Cantitatea kg", ".C10K", even)}};
    {
        QList<Cell> cells;
        const QStringList fields{"TS", "TC", "AZS", "AZC", "FOS", "FOC", "POS", "POC"};
        const QStringList titles{"Total supraf. ha",    "Total cant. kg",       "Azotoase supraf. ha",
                                 "Azotoase cant. kg",   "Fosfatice supraf. ha", "Fosfatice cant. kg",
                                 "Potasice supraf. ha", "Potasice cant. kg"};
        for (int j = 1; j <= 8; ++j)
            cells << Cell{fields[j - 1], j % 2 ? F::Hundredths : F::Thousandths, titles[j - 1],
                          [j](int k, int r) { return ".C10B" + n(k) + n(j) + n(r) + '.'; }};
        list << C{"10b", "Cap.10 b)...", 20, cells};
    }
    list << C{"11", "Cap.11...", 19, {single("S", F::ByRow, "", ".C11")}};
    return list;
}

} // namespace

const QList<RegisterForm::Chapter>& RegisterForm::chapters() {
    static const QList<Chapter> list = build();
    return list;
}

const ChapterLayout& RegisterForm::Chapter::layout() const {
    const ChapterLayout* l = ChapterLayout::named(name);
    if (!l)
        throw std::logic_error("register form names a chapter without a layout");
    return *l;
}

const QStringList& RegisterForm::parcelParts() {
    static const QStringList parts{"B", "A", "HI", "AI", "HE2", "AE2", "3", "4", "5", "6", "7"};
    return parts;
}

QString RegisterForm::hectares(qint64 m2) {
    const qint64 ha = m2 / 10000;
    return ha == 0 ? QStringLiteral(" ") : QString::number(ha);
}

QString RegisterForm::ares(qint64 m2) {
    const qint64 rest = m2 - 10000 * (m2 / 10000);
    return rest == 0 ? QStringLiteral(" ") : QString::number(rest / 100.0, 'f', 2);
}

QString RegisterForm::text(qint64 value, Format format, int row) {
    const QString blank = QStringLiteral(" ");
    switch (format) {
    case Format::Hectares:
        return hectares(value);
    case Format::HectaresOfWholeAres:
        return hectares((value + 50) / 100 * 100);
    case Format::Ares:
        return ares(value);
    case Format::AresShort: {
        const qint64 rest = value - 10000 * (value / 10000);
        return rest == 0 ? QString() : QString::number(rest / 100.0, 'g', 12);
    }
    case Format::AresWhole: {
        // Rounded on the whole area, so 99.6 ares make the next hectare rather than "100" ares.
        const qint64 wholeAres = (value + 50) / 100;
        const qint64 rest = wholeAres % 100;
        return rest == 0 ? blank : QString::number(rest);
    }
    case Format::Hundredths:
        return value == 0 ? blank : QString::number(value / 100.0, 'f', 2);
    case Format::Thousandths:
        return value == 0 ? blank : QString::number(value / 1000.0, 'f', 3);
    case Format::Count:
        return value == 0 ? blank : QString::number(value);
    case Format::ByRow: {
        const bool area = row == 1 || row == 4 || row == 7 || row == 10 || row >= 13;
        return text(value, area ? Format::Hundredths : Format::Count);
    }
    }
    return blank;
}

QStringList RegisterForm::positionBoxes(qint64 poz) {
    const QString digits = QString::number(poz).rightJustified(3, QLatin1Char('0'));
    return {digits.left(digits.size() - 2), digits.mid(digits.size() - 2, 1), digits.right(1)};
}
