#pragma once

#include "households/PersonEntry.h"

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QList>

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

// What the search window's fields and check boxes ask for: name, code, position name and street
// as beginnings, number and locality whole. Names, street and number compare by their search form
// (with or without diacritics, in either case); the code and the chosen locality exactly.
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

// The persons that pass the filter, in the order of the column last clicked (by name until then).
// A proxy that keeps the passing rows as a list of source rows: a letter added to a filter field
// only looks again at the rows that passed before, so typing stays instant on a large register.
class PersonFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit PersonFilterModel(QObject* parent = nullptr);

    void setSourcePersons(PersonSearchModel* model);
    void setFilter(const PersonFilter& filter);
    const PersonFilter& filter() const { return m_filter; }
    // Orders by a column, ascending; -1 gives back the order of the loaded list.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The person of a row of this model.
    const PersonEntry& person(int row) const { return m_persons->person(m_rows.at(row)); }
    int sourceRowAt(int row) const { return m_rows.at(row); }
    // The row showing a source row; -1 when it is filtered out.
    int rowOfSource(int sourceRow) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void refilter(bool narrowing);
    bool narrows(const PersonFilter& next) const;

    PersonSearchModel* m_persons = nullptr;
    PersonFilter m_filter;
    QList<int> m_order; // every source row in the present sort order
    QList<int> m_rows;  // the rows that pass, in that order
    QList<int> m_rowOf; // source row -> row here, -1 when filtered out
};
