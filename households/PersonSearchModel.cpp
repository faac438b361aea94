#include "households/PersonSearchModel.h"

void PersonSearchModel::setPersons(QList<PersonEntry> persons) {
    beginResetModel();
    m_persons = std::move(persons);
    endResetModel();
}

int PersonSearchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_persons.size());
}

int PersonSearchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PersonSearchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const PersonEntry& p = m_persons.at(index.row());
    switch (index.column()) {
    case NumeP:
        return p.numep;
    case NumeG:
        return p.numeg;
    case Localit:
        return p.localit;
    case Tipra:
        return p.tipra;
    case Volum:
        return p.volum;
    case Poz:
        return p.poz;
    case Rol:
        return p.rol;
    case Cnp:
        return p.cnp;
    case LocDom:
        return p.locdom;
    case Adresa:
        return p.adresa;
    default:
        return {};
    }
}

QVariant PersonSearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {"Numele si prenume membru / Reprezentant",
                                                    "Cap gospodarie / Societatea",
                                                    "Localitatea",
                                                    "TIP",
                                                    "Volum",
                                                    "Pozitia",
                                                    "ROL",
                                                    "CNP",
                                                    "Localitatea de domiciliu",
                                                    "Adresa"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

bool PersonFilter::accepts(const PersonEntry& p) const {
    if (!withDeceased && p.decedat == QLatin1String("DA"))
        return false;
    if (onlyHeads && p.cod != QLatin1String("1"))
        return false;
    if (!numeP.isEmpty() && !p.numep.startsWith(numeP))
        return false;
    if (!cnp.isEmpty() && !p.cnp.startsWith(cnp))
        return false;
    if (!numeG.isEmpty() && !p.numeg.startsWith(numeG))
        return false;
    if (!strada.isEmpty() && !p.strada.startsWith(strada))
        return false;
    if (!nr.isEmpty() && p.nr != nr)
        return false;
    if (!locDom.isEmpty() && p.locdom != locDom)
        return false;
    return true;
}

PersonFilterModel::PersonFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Filtering is by the fields of the person, not by a column's text; sorting waits for a click.
    setDynamicSortFilter(false);
}

void PersonFilterModel::setSourcePersons(PersonSearchModel* model) {
    m_persons = model;
    setSourceModel(model);
}

void PersonFilterModel::setFilter(const PersonFilter& filter) {
    if (filter == m_filter)
        return;
    m_filter = filter;
    invalidateFilter();
}

const PersonEntry& PersonFilterModel::person(int row) const {
    return m_persons->person(mapToSource(index(row, 0)).row());
}

bool PersonFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return m_persons && m_filter.accepts(m_persons->person(sourceRow));
}
