#pragma once

#include "households/ParcelListRow.h"

#include <QAbstractTableModel>
#include <QList>

// The rows the parcel and title lists show, in the columns of ParcelList::Column.
class ParcelListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ParcelListModel(QObject* parent = nullptr);

    void setRows(QList<ParcelListRow> rows);
    const QList<ParcelListRow>& rows() const { return m_rows; }
    int rowOfNrcrt(qint64 nrcrt) const; // -1 when it is not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ParcelListRow> m_rows;
};
