#include "households/ParcelListModel.h"

#include "households/ParcelList.h"

namespace {

const char* const kTitles[ParcelList::ColumnCount] = {"Localitatea",
                                                      "TIP",
                                                      "Volum",
                                                      "Pozitia",
                                                      "ROL",
                                                      "Cap de gospodarie",
                                                      "Denumire",
                                                      "Numar",
                                                      "Parcela",
                                                      "Categoria",
                                                      "Intravilan",
                                                      "Extravilan",
                                                      "Dat in arenda lui",
                                                      "Denumire / Data",
                                                      "Numarul",
                                                      "Nr. cadastral",
                                                      "Bloc Fizic",
                                                      "Nord",
                                                      "Sud",
                                                      "Est",
                                                      "Vest"};

} // namespace

ParcelListModel::ParcelListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ParcelListModel::setRows(QList<ParcelListRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ParcelListModel::rowOfNrcrt(qint64 nrcrt) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).nrcrt == nrcrt)
            return i;
    return -1;
}

int ParcelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParcelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ParcelList::ColumnCount;
}

QVariant ParcelListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool number = column == ParcelList::Tipra || column == ParcelList::Volum || column == ParcelList::Poz ||
                            column == ParcelList::SupIn || column == ParcelList::SupEx;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    return ParcelList::display(m_rows.at(index.row()), column);
}

QVariant ParcelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ParcelList::ColumnCount)
        return {};
    return QString::fromLatin1(kTitles[section]);
}
