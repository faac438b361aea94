#include "households/ParcelsModel.h"

void ParcelsModel::setRows(QList<ParcelRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ParcelsModel::indexOfRand(int rand) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).rand == rand)
            return i;
    return -1;
}

int ParcelsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ParcelsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ParcelsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == SupInTxt || column == SupExTxt)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column == Rand || column == DataElibT)
            return QVariant(Qt::AlignCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const ParcelRow& r = m_rows.at(index.row());
    switch (column) {
    case Tarla:
        return r.tarla.trimmed();
    case Rand:
        return r.rand;
    case SupInTxt:
        return r.supinTxt();
    case SupExTxt:
        return r.supexTxt();
    case NrTarla:
        return r.nrtarla.trimmed();
    case NrParc:
        return r.nrparc.trimmed();
    case NrCad:
        return r.nrcad.trimmed();
    case CategTxt:
        return r.categTxt();
    case BlocF:
        return r.blocf.trimmed();
    case Act:
        return r.act.trimmed();
    case NrAct:
        return r.nract.trimmed();
    case DataElibT:
        return r.dataelibT();
    case VecN:
        return r.vecn.trimmed();
    case VecS:
        return r.vecs.trimmed();
    case VecE:
        return r.vece.trimmed();
    case VecV:
        return r.vecv.trimmed();
    default:
        return {};
    }
}

QVariant ParcelsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {"Denumirea parcelei/tarlalei",
                                                    "Cod rand",
                                                    "Intravilan",
                                                    "Extravilan",
                                                    "Numar tarla",
                                                    "Nr.parcela",
                                                    "Nr. cadastral",
                                                    "Categoria de folosinta",
                                                    "Bloc fizic",
                                                    "Denumire act",
                                                    "Nr.",
                                                    "Din data",
                                                    "Nord",
                                                    "Sud",
                                                    "Est",
                                                    "Vest"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

const QList<ParcelsModel::Band>& ParcelsModel::bands() {
    static const QList<Band> list = {{SupInTxt, SupExTxt, "Suprafata - ha"},
                                     {NrTarla, NrCad, "Localizarea parcelei/tarla/sola"},
                                     {Act, DataElibT, "Document justificativ"},
                                     {VecN, VecV, "Vecini"}};
    return list;
}
