#include "editor/ui/PositionsModel.h"

#include <QFont>

PositionsModel::PositionsModel(QObject* parent) : QAbstractTableModel(parent) {}

void PositionsModel::setRows(QList<PositionRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PositionsModel::clear() {
    setRows({});
}

const PositionRow* PositionsModel::row(int r) const {
    return r >= 0 && r < m_rows.size() ? &m_rows.at(r) : nullptr;
}

int PositionsModel::rowOfIdid(qint64 idid) const {
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).idid == idid)
            return r;
    return -1;
}

int PositionsModel::rowOfPoz(qint64 poz) const {
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).poz == poz)
            return r;
    return -1;
}

int PositionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PositionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PositionsModel::data(const QModelIndex& index, int role) const {
    const PositionRow* p = row(index.row());
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Poz:
            return QString::number(p->poz);
        case Nume:
            return p->numeAf;
        case Rol:
            return p->rol.trimmed();
        case Adresa:
            return p->adresaAf;
        case Anulat:
            return p->anulat.trimmed();
        case Pag:
            return QString::number(p->pag);
        default:
            return {};
        }
    case Qt::FontRole:
        if (index.column() == Poz) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Rol)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Anulat)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PositionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {
        "Pozitia", "Denumire gospodarie", "ROL unic", "Domiciliul", "Anulat", "Pagina"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QString();
}
