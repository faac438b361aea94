#pragma once

#include "register/PositionRow.h"

#include <QAbstractTableModel>
#include <QList>

// The record window's list of the positions of one volume, in position order.
class PositionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Poz, Nume, Rol, Adresa, Anulat, Pag, ColumnCount };

    explicit PositionsModel(QObject* parent = nullptr);

    void setRows(QList<PositionRow> rows);
    void clear();
    const QList<PositionRow>& rows() const { return m_rows; }
    const PositionRow* row(int r) const;
    int rowOfIdid(qint64 idid) const; // -1 when it is not listed
    int rowOfPoz(qint64 poz) const;   // the first with that number, -1 when none

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PositionRow> m_rows;
};
