#include "households/PersonSearchModel.h"

#include "app/SearchText.h"

#include <algorithm>
#include <variant>

void PersonSearchModel::setPersons(QList<PersonEntry> persons) {
    beginResetModel();
    m_persons = std::move(persons);
    for (PersonEntry& p : m_persons)
        if (p.numepKey.isNull() || p.numegKey.isNull() || p.stradaKey.isNull())
            p.makeKeys();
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
    // Names, street and number are typed with or without diacritics, in either case.
    auto begins = [](const QString& key, const QString& text, const QString& typed) {
        return (key.isNull() ? SearchText::key(text) : key).startsWith(SearchText::key(typed));
    };
    if (!numeP.isEmpty() && !begins(p.numepKey, p.numep, numeP))
        return false;
    if (!cnp.isEmpty() && !p.cnp.startsWith(cnp))
        return false;
    if (!numeG.isEmpty() && !begins(p.numegKey, p.numeg, numeG))
        return false;
    if (!strada.isEmpty() && !begins(p.stradaKey, p.strada, strada))
        return false;
    if (!nr.isEmpty() && !SearchText::same(p.nr, nr))
        return false;
    if (!locDom.isEmpty() && p.locdom != locDom)
        return false;
    return true;
}

PersonFilterModel::PersonFilterModel(QObject* parent) : QAbstractProxyModel(parent) {}

void PersonFilterModel::setSourcePersons(PersonSearchModel* model) {
    if (m_persons)
        disconnect(m_persons, nullptr, this, nullptr);
    m_persons = model;
    QAbstractProxyModel::setSourceModel(model);
    // A newly loaded list is shown in its own order.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { sort(-1); });
    sort(-1);
}

bool PersonFilterModel::narrows(const PersonFilter& next) const {
    const PersonFilter& was = m_filter;
    auto longer = [](const QString& now, const QString& before) { return SearchText::startsWith(now, before); };
    return longer(next.numeP, was.numeP) && next.cnp.startsWith(was.cnp) && longer(next.numeG, was.numeG) &&
           longer(next.strada, was.strada) && (was.nr.isEmpty() || SearchText::same(next.nr, was.nr)) &&
           (was.locDom.isEmpty() || next.locDom == was.locDom) && (next.onlyHeads || !was.onlyHeads) &&
           (!next.withDeceased || was.withDeceased);
}

void PersonFilterModel::setFilter(const PersonFilter& filter) {
    if (filter == m_filter)
        return;
    const bool narrowing = narrows(filter);
    m_filter = filter;
    refilter(narrowing);
}

void PersonFilterModel::refilter(bool narrowing) {
    beginResetModel();
    QList<int> passed;
    const QList<int>& candidates = narrowing ? m_rows : m_order;
    passed.reserve(candidates.size());
    if (m_persons) {
        const QList<PersonEntry>& all = m_persons->persons();
        for (int r : candidates)
            if (m_filter.accepts(all.at(r)))
                passed.push_back(r);
    }
    m_rows = std::move(passed);
    m_rowOf.fill(-1, m_persons ? m_persons->rowCount() : 0);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOf[m_rows.at(i)] = i;
    endResetModel();
}

void PersonFilterModel::sort(int column, Qt::SortOrder order) {
    const int n = m_persons ? m_persons->rowCount() : 0;
    m_order.resize(n);
    for (int i = 0; i < n; ++i)
        m_order[i] = i;
    if (m_persons && column >= 0 && column < PersonSearchModel::ColumnCount) {
        // Texts by their search form, so a name with diacritics stands among its bare form.
        auto key = [column](const PersonEntry& p) -> std::variant<int, QString> {
            switch (column) {
            case PersonSearchModel::NumeP:
                return p.numepKey;
            case PersonSearchModel::NumeG:
                return p.numegKey;
            case PersonSearchModel::Localit:
                return SearchText::key(p.localit);
            case PersonSearchModel::Tipra:
                return p.tipra;
            case PersonSearchModel::Volum:
                return p.volum;
            case PersonSearchModel::Poz:
                return p.poz;
            case PersonSearchModel::Rol:
                return p.rol;
            case PersonSearchModel::Cnp:
                return p.cnp;
            case PersonSearchModel::LocDom:
                return SearchText::key(p.locdom);
            default:
                return SearchText::key(p.adresa);
            }
        };
        QList<std::variant<int, QString>> keys;
        keys.reserve(n);
        for (const PersonEntry& p : m_persons->persons())
            keys << key(p);
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return order == Qt::AscendingOrder ? keys.at(a) < keys.at(b) : keys.at(b) < keys.at(a);
        });
    }
    refilter(false);
}

int PersonFilterModel::rowOfSource(int sourceRow) const {
    return sourceRow >= 0 && sourceRow < m_rowOf.size() ? m_rowOf.at(sourceRow) : -1;
}

QModelIndex PersonFilterModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column < 0 || column >= PersonSearchModel::ColumnCount)
        return {};
    return createIndex(row, column);
}

QModelIndex PersonFilterModel::parent(const QModelIndex&) const {
    return {};
}

int PersonFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PersonFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PersonSearchModel::ColumnCount;
}

QModelIndex PersonFilterModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !m_persons || proxyIndex.row() >= m_rows.size())
        return {};
    return m_persons->index(m_rows.at(proxyIndex.row()), proxyIndex.column());
}

QModelIndex PersonFilterModel::mapFromSource(const QModelIndex& sourceIndex) const {
    const int row = sourceIndex.isValid() ? rowOfSource(sourceIndex.row()) : -1;
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QVariant PersonFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The titles are the columns', whether or not any row passes.
    return m_persons ? m_persons->headerData(section, orientation, role) : QVariant();
}
