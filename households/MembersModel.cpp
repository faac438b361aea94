#include "households/MembersModel.h"

void MembersModel::setRows(QList<MemberRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int MembersModel::indexOfRand(int rand) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).rand == rand)
            return i;
    return -1;
}

int MembersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MembersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MembersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole && (index.column() == Rand || index.column() == CodSex || index.column() == Cod))
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const MemberRow& r = m_rows.at(index.row());
    switch (index.column()) {
    case Rand:
        return r.rand;
    case NumeAf:
        return r.numeAf();
    case Cnp:
        return r.cnp;
    case CodSex:
        return r.codsex;
    case Denum:
        return r.denum;
    case Cod:
        return r.cod;
    case DataNAf:
        return r.datanAf();
    case Decedat:
        return r.decedat;
    default:
        return {};
    }
}

QVariant MembersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {"Rand", "Nume si prenume", "CNP",    "Cod sex", "Denumire",
                                                    "Cod",  "Data nasterii",   "Decedat"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
