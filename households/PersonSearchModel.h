#pragma once

#include "households/PersonEntry.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>

// The loaded persons of a year as the search grid's columns.
class PersonSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumeP, NumeG, Localit, Tipra, Volum, Poz, Rol, Cnp, LocDom, Adresa, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setPersons(QList<PersonEntry> persons);
    const QList<PersonEntry>& persons() const { return m_persons; }
    const PersonEntry& person(int row) const { return m_persons.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PersonEntry> m_persons;
};

// What the search window's fields and check boxes ask for. Texts compare exactly, letter case
// included: name, code, position name and street as beginnings, number and locality whole.
struct PersonFilter {
    QString numeP;
    QString cnp;
    QString numeG;
    QString strada;
    QString nr;
    QString locDom; // empty: any
    bool onlyHeads = false;
    bool withDeceased = false;

    bool accepts(const PersonEntry& p) const;
    bool operator==(const PersonFilter&) const = default;
};

// The persons that pass the filter, in the order of the column last clicked.
class PersonFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PersonFilterModel(QObject* parent = nullptr);

    void setSourcePersons(PersonSearchModel* model);
    void setFilter(const PersonFilter& filter);
    const PersonFilter& filter() const { return m_filter; }
    // The person of a row of this model.
    const PersonEntry& person(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PersonSearchModel* m_persons = nullptr;
    PersonFilter m_filter;
};
