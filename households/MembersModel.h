#pragma once

#include "households/MemberRow.h"

#include <QAbstractTableModel>
#include <QList>

// The members of a position and year as the chapter-1 grid shows them, with the computed name and
// birth-date columns.
class MembersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Rand, NumeAf, Cnp, CodSex, Denum, Cod, DataNAf, Decedat, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<MemberRow> rows);
    const QList<MemberRow>& rows() const { return m_rows; }
    // The model row of a chapter row number; -1 when there is none.
    int indexOfRand(int rand) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<MemberRow> m_rows;
};
