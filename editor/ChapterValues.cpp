#include "editor/ChapterValues.h"

#include "register/RegisterPeriod.h"

#include <stdexcept>

ChapterValues::ChapterValues(const ChapterLayout& layout, int year) : m_layout(&layout), m_year(year) {
    const qsizetype cells = layout.rows.size() * layout.columns.size();
    m_numbers.fill(0, cells);
    m_texts.fill(QString(), cells);
}

QStringList ChapterValues::columnNames() const {
    QStringList names;
    for (int c = 0; c < m_layout->columns.size(); ++c) {
        const GridColumn& col = m_layout->columns.at(c);
        if (m_layout->isValueColumn(c) && col.kind != CellKind::AreaAri && !col.field.isEmpty() &&
            !names.contains(col.field))
            names << col.field;
    }
    return names;
}

int ChapterValues::rowOf(const QString& rowCode) const {
    return m_layout->rowOf(rowCode);
}

int ChapterValues::columnOf(const QString& column) const {
    return m_layout->valueColumn(column);
}

int ChapterValues::index(int row, int column) const {
    if (row < 0 || row >= m_layout->rows.size() || column < 0 || column >= m_layout->columns.size())
        return -1;
    // Only cells the table keeps for the year hold a value: the ari half of an area and the
    // columns of other years are never stored.
    // (What fieldAt says, without building the name: the rules read cells by the thousand.)
    const GridColumn& c = m_layout->columns.at(column);
    if (c.kind == CellKind::AreaAri || c.mode == FieldMode::None ||
        (c.mode == FieldMode::PerYear && (m_year < RegisterPeriod::FirstYear || m_year > RegisterPeriod::LastYear)))
        return -1;
    return row * int(m_layout->columns.size()) + column;
}

bool ChapterValues::has(const QString& rowCode, const QString& column) const {
    return index(rowOf(rowCode), columnOf(column)) >= 0;
}

qint64 ChapterValues::numberAt(int row, int column) const {
    const int i = index(row, column);
    return i < 0 || m_layout->kindAt(column, row) == CellKind::Text ? 0 : m_numbers.at(i);
}

QString ChapterValues::textAt(int row, int column) const {
    const int i = index(row, column);
    return i < 0 || m_layout->kindAt(column, row) != CellKind::Text ? QString() : m_texts.at(i);
}

void ChapterValues::setNumberAt(int row, int column, qint64 value) {
    const int i = index(row, column);
    if (i < 0 || m_layout->kindAt(column, row) == CellKind::Text)
        throw std::out_of_range("chapter cell without a number");
    m_numbers[i] = value;
}

void ChapterValues::setTextAt(int row, int column, const QString& value) {
    const int i = index(row, column);
    if (i < 0 || m_layout->kindAt(column, row) != CellKind::Text)
        throw std::out_of_range("chapter cell without a text");
    m_texts[i] = value;
}

qint64 ChapterValues::number(const QString& rowCode, const QString& column) const {
    return numberAt(rowOf(rowCode), columnOf(column));
}

QString ChapterValues::text(const QString& rowCode, const QString& column) const {
    return textAt(rowOf(rowCode), columnOf(column));
}

void ChapterValues::setNumber(const QString& rowCode, const QString& column, qint64 value) {
    setNumberAt(rowOf(rowCode), columnOf(column), value);
}

void ChapterValues::setText(const QString& rowCode, const QString& column, const QString& value) {
    setTextAt(rowOf(rowCode), columnOf(column), value);
}

void ChapterValues::clear() {
    m_numbers.fill(0);
    m_texts.fill(QString());
}

bool ChapterValues::operator==(const ChapterValues& other) const {
    return m_layout == other.m_layout && m_year == other.m_year && m_numbers == other.m_numbers &&
           m_texts == other.m_texts;
}
