#include "editor/ChapterGridModel.h"

#include "editor/CellLimits.h"
#include "editor/CellRules.h"

#include <QDate>

ChapterGridModel::ChapterGridModel(const ChapterLayout& layout, QObject* parent)
    : QAbstractTableModel(parent), m_layout(&layout), m_columns(static_cast<int>(layout.columns.size())),
      m_calendarYear(QDate::currentDate().year()) {
    m_cells.resize(layout.rows.size() * m_columns);
    for (int r = 0; r < layout.rows.size(); ++r) {
        const GridRow& row = layout.rows.at(r);
        for (int c = 0; c < m_columns; ++c) {
            switch (layout.columns.at(c).kind) {
            case CellKind::Label:
                m_cells[indexOf(r, c)] = row.label;
                break;
            case CellKind::Code:
                m_cells[indexOf(r, c)] = row.code;
                break;
            case CellKind::Unit:
                m_cells[indexOf(r, c)] = row.unit;
                break;
            default:
                break;
            }
        }
    }
}

int ChapterGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_layout->rows.size());
}

int ChapterGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ChapterGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(r, c);
    case Qt::ToolTipRole:
        if (m_layout->columns.at(c).kind == CellKind::Label)
            return cell(r, c).trimmed();
        return {};
    case Qt::TextAlignmentRole: {
        const CellKind k = m_layout->kindAt(c, r);
        if (k == CellKind::Label || k == CellKind::Text)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        if (k == CellKind::Code || k == CellKind::Unit)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    case ColourRole:
        return CellRules::colourOf(*m_layout, c, r);
    case KindRole:
        return static_cast<int>(m_layout->kindAt(c, r));
    default:
        return {};
    }
}

QVariant ChapterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_layout->columns.value(section).title;
    return m_layout->rows.value(section).code;
}

Qt::ItemFlags ChapterGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly && CellRules::isEditable(*m_layout, index.column(), index.row(), m_autoArenda))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ChapterGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int r = index.row();
    const int c = index.column();
    const QString typed = value.toString();
    const CellRules::Accepted a = CellRules::ValoarePreluata(*m_layout, c, r, typed, m_calendarYear);
    // A number its column cannot keep is refused whole: the cell keeps what it held, nothing
    // is due to be saved, and the clerk reads which cell and how much it takes.
    if (!CellLimits::fits(*m_layout, c, r, typed) || !CellLimits::fits(*m_layout, c, r, a.text)) {
        emit cellError(CellLimits::tooLargeMessage(*m_layout, c, r));
        return false;
    }
    setCell(r, c, a.text);
    m_typedCells.removeOne(qMakePair(r, c));
    m_typedCells << qMakePair(r, c);
    if (!a.error.isEmpty())
        emit cellError(a.error);
    emit valueAccepted(r, c);
    return true;
}

QString ChapterGridModel::cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= m_layout->rows.size() || column >= m_columns)
        return {};
    return m_cells.at(indexOf(row, column));
}

void ChapterGridModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || column < 0 || row >= m_layout->rows.size() || column >= m_columns)
        return;
    QString& slot = m_cells[indexOf(row, column)];
    if (slot == text)
        return;
    slot = text;
    if (!m_loading) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void ChapterGridModel::clearValues() {
    for (int r = 0; r < m_layout->rows.size(); ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (m_layout->isValueColumn(c))
                setCell(r, c, QString());
        }
    }
}

void ChapterGridModel::beginLoad() {
    m_loading = true;
    m_stored.reset();
    m_typedCells.clear();
}

void ChapterGridModel::endLoad() {
    m_loading = false;
    if (rowCount() > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
}

void ChapterGridModel::setStored(qint64 idid, const ChapterValues& values) {
    m_storedIdid = idid;
    m_stored = values;
    m_typedCells.clear();
}

const ChapterValues* ChapterGridModel::stored(qint64 idid, int year) const {
    if (!m_stored || m_storedIdid != idid || m_stored->year() != year || &m_stored->layout() != m_layout)
        return nullptr;
    return &*m_stored;
}

void ChapterGridModel::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
}

bool ChapterGridModel::typed(int row, int column, QChar ch) {
    if (m_readOnly)
        return false;
    const CellRules::Verdict v = CellRules::FiltrareValoare(*m_layout, column, row, ch);
    if (v.accepted && m_layout->leases.received > 0) {
        const CellRules::Verdict lease = CellRules::Cap3SCellChanging(column, row, m_autoArenda);
        if (!lease.accepted) {
            if (!lease.error.isEmpty())
                emit cellError(lease.error);
            return false;
        }
    }
    if (!v.error.isEmpty())
        emit cellError(v.error);
    return v.accepted;
}

void ChapterGridModel::editRefused(int row, int column) {
    if (m_readOnly || m_layout->leases.received == 0 || !m_layout->isValueColumn(column))
        return;
    const CellRules::Verdict lease = CellRules::Cap3SCellChanging(column, row, m_autoArenda);
    if (!lease.error.isEmpty())
        emit cellError(lease.error);
}

bool ChapterGridModel::clearCell(int row, int column) {
    const QModelIndex i = index(row, column);
    if (flags(i) & Qt::ItemIsEditable)
        return setData(i, QString(), Qt::EditRole);
    if (!m_readOnly)
        typed(row, column, QLatin1Char('0'));
    return false;
}
