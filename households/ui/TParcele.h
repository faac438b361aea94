#pragma once

#include "households/ParcelCriteria.h"
#include "households/ParcelListRow.h"

#include <QDialog>
#include <QList>

class Database;
class ParcelListModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// "Liste Parcele / Acte de proprietate": every chapter-2b parcel of the working year in all
// volumes, narrowed by fourteen criteria, counted, summed, sorted and listed to a spreadsheet.
// Reads only. Created once and shown again for every use; each showing reads the data afresh.
class TParcele : public QDialog {
    Q_OBJECT
public:
    explicit TParcele(Database& db, QWidget* parent = nullptr);

    // Builds the list for the year, shows the window modally, and forgets the list when it closes.
    void ShowLists(int year);
    // What ShowLists does before its modal run: for tests and pictures. False when the data
    // could not be read (the user was told).
    bool prepare(int year);

    // Applies the criteria as they stand; the list goes to its first row.
    void Filtru();
    ParcelCriteria criteria() const;
    // A click on a column title: the list in that column's order, the same row selected.
    void SMDBGrid3TitleClick(int column);
    // "&Listeaza": the rows shown, in their order, to the spreadsheet template.
    void ListButClick();

    const QList<ParcelListRow>& shownRows() const;

    QComboBox* Localit = nullptr;
    QComboBox* TipRA = nullptr;
    QComboBox* Nume1 = nullptr;
    QComboBox* ActData = nullptr;
    QComboBox* ActNr = nullptr;
    QComboBox* Categ = nullptr;
    QComboBox* Incadrare = nullptr;
    QComboBox* Tarla = nullptr;
    QComboBox* NrTarla = nullptr;
    QComboBox* Parc = nullptr;
    QComboBox* NrCad = nullptr;
    QComboBox* BlocF = nullptr;
    QComboBox* Arendas = nullptr;
    QComboBox* CineL = nullptr;
    QLabel* LiniiAfis = nullptr;
    QLabel* TotalSup = nullptr;
    QTableView* SMDBGrid3 = nullptr;
    QPushButton* ListBut = nullptr;
    QPushButton* CloseBut = nullptr;

public slots:
    void done(int result) override;

private:
    void fillCriteria();
    void showRows(qint64 selectNrcrt);
    qint64 selectedNrcrt() const;

    Database& m_db;
    ParcelListModel* m_model = nullptr;
    QList<ParcelListRow> m_all;
    int m_sortColumn = -1;
    bool m_filtering = false;
};
