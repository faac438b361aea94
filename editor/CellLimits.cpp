#include "editor/CellLimits.h"

#include "editor/CellNumber.h"
#include "register/RegisterPeriod.h"
#include "store/Schema.h"

#include <QHash>
#include <QMutex>

namespace {

constexpr qint64 M2PerHa = 10000;
constexpr int MostDigits = 18; // 10^18 - 1 is the largest all-nines number of 64 bits

// The cell that names the table column: an area's ha cell stands for its pair.
int storedColumn(const ChapterLayout& l, int column) {
    const int area = l.areaColumn(column);
    return area >= 0 ? area : column;
}

// The cell's value in ten-thousandths of its own unit, as the largest it may be.
std::optional<qint64> largestTyped4(const ChapterLayout& l, int column, int row) {
    const std::optional<qint64> stored = CellLimits::largestStored(l, column, row);
    if (!stored)
        return std::nullopt;
    switch (l.kindAt(storedColumn(l, column), row)) {
    case CellKind::AreaHa:
        // Whole hectares whose ares may still reach 99.99 without passing the column.
        return (*stored - (M2PerHa - 1)) / M2PerHa * CellNumber::Scale;
    case CellKind::Hundredths:
        return *stored * (CellNumber::Scale / 100);
    case CellKind::Thousandths:
        return *stored * (CellNumber::Scale / 1000);
    default:
        return *stored > (std::numeric_limits<qint64>::max() / CellNumber::Scale) ? std::numeric_limits<qint64>::max()
                                                                                  : *stored * CellNumber::Scale;
    }
}

bool onlyNumberCharacters(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

namespace {
std::optional<qint64> largestOf(const ChapterLayout& layout, int column, int row) {
    const int at = storedColumn(layout, column);
    switch (layout.kindAt(at, row)) {
    case CellKind::AreaHa:
    case CellKind::Hundredths:
    case CellKind::Thousandths:
    case CellKind::Count:
    case CellKind::MaterialCode:
    case CellKind::Year:
        break;
    default:
        return std::nullopt;
    }
    const Table* t = Schema::find(layout.table);
    const Column* c = t ? t->column(layout.fieldAt(at, row, RegisterPeriod::FirstYear)) : nullptr;
    if (!c || c->type != ColumnType::Decimal || c->width <= 0)
        return std::nullopt;
    qint64 limit = 1;
    for (int i = 0; i < std::min(c->width, MostDigits); ++i)
        limit *= 10;
    return limit - 1;
}

} // namespace

std::optional<qint64> CellLimits::largestStored(const ChapterLayout& layout, int column, int row) {
    // Every save checks every cell: each cell's limit is looked up in the schema once.
    static QMutex lock;
    static QHash<const ChapterLayout*, QList<std::optional<qint64>>> known;
    const QList<ChapterLayout>& all = ChapterLayout::all();
    if (row < 0 || row >= layout.rows.size() || column < 0 || column >= layout.columns.size() ||
        &layout < &all.front() || &layout > &all.back())
        return largestOf(layout, column, row);
    QMutexLocker locker(&lock);
    auto it = known.find(&layout);
    if (it == known.end()) {
        QList<std::optional<qint64>> limits;
        for (int r = 0; r < layout.rows.size(); ++r) {
            for (int c = 0; c < layout.columns.size(); ++c)
                limits << largestOf(layout, c, r);
        }
        it = known.insert(&layout, limits);
    }
    return it->at(row * layout.columns.size() + column);
}

QString CellLimits::largestTyped(const ChapterLayout& layout, int column, int row) {
    const std::optional<qint64> stored = largestStored(layout, column, row);
    if (!stored)
        return {};
    switch (layout.kindAt(storedColumn(layout, column), row)) {
    case CellKind::AreaHa:
        return QString::number((*stored - (M2PerHa - 1)) / M2PerHa);
    case CellKind::Hundredths:
        return CellNumber::fixed(*stored, 2);
    case CellKind::Thousandths:
        return CellNumber::fixed(*stored, 3);
    default:
        return QString::number(*stored);
    }
}

bool CellLimits::fits(const ChapterLayout& layout, int column, int row, const QString& text) {
    const std::optional<qint64> largest = largestTyped4(layout, column, row);
    if (!largest || layout.kindAt(column, row) == CellKind::AreaAri)
        return true; // the ares stay below one hectare: the ha cell carries the size
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    const std::optional<qint64> v = CellNumber::read(t);
    if (!v) // more digits than a number of the register can have
        return !onlyNumberCharacters(t);
    return *v <= *largest && *v >= -*largest;
}

bool CellLimits::storedFits(const ChapterLayout& layout, int column, int row, qint64 stored) {
    return storedFits(largestStored(layout, column, row), stored);
}

bool CellLimits::storedFits(std::optional<qint64> largest, qint64 stored) {
    if (!largest)
        return true;
    // A dBase number of p digits keeps the minus sign among them.
    return stored <= *largest && stored > -(*largest / 10 + 1);
}

QString CellLimits::cellName(const ChapterLayout& layout, int column, int row) {
    QString title = layout.columns.value(column).title;
    title.replace(QLatin1Char('|'), QLatin1Char(' '));
    title = title.simplified();
    const QString code = row >= 0 && row < layout.rows.size() ? layout.rows.at(row).code : QString::number(row + 1);
    if (title.isEmpty())
        return QStringLiteral("randul %1").arg(code);
    return QStringLiteral("randul %1, coloana %2").arg(code, title);
}

QString CellLimits::tooLargeMessage(const ChapterLayout& layout, int column, int row) {
    return QStringLiteral("Valoare prea mare la %1! Scrieti cel mult %2.")
        .arg(cellName(layout, column, row), largestTyped(layout, column, row));
}
