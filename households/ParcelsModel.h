#pragma once

#include "households/ParcelRow.h"

#include <QAbstractTableModel>
#include <QList>

// The parcels of a position and year as the chapter-2b grid shows them, with the computed area,
// category and date columns.
class ParcelsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Tarla,
        Rand,
        SupInTxt,
        SupExTxt,
        NrTarla,
        NrParc,
        NrCad,
        CategTxt,
        BlocF,
        Act,
        NrAct,
        DataElibT,
        VecN,
        VecS,
        VecE,
        VecV,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<ParcelRow> rows);
    const QList<ParcelRow>& rows() const { return m_rows; }
    // The model row of a parcel code; -1 when there is none.
    int indexOfRand(int rand) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column bands over the titles: first and last column and the band's title.
    struct Band {
        int first;
        int last;
        const char* title;
    };
    static const QList<Band>& bands();

private:
    QList<ParcelRow> m_rows;
};
