#pragma once

#include "editor/ui/RecordPage.h"

class Database;
class ParcelsModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TOmFind;
class TParcelaAdd;
struct ParcelRow;

// Chapter 2b of the record window: the parcels of the position for the year with the details of
// the selected one (deed, holders, remarks, neighbours, picture, lessee), the parcel commands, the
// picture buttons, the parcel list and the recalculation of chapters 2a and 3.
class ParcelsPage : public RecordPage {
    Q_OBJECT
public:
    explicit ParcelsPage(Database& db, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;

    QTableView* SMDBGrid2 = nullptr;
    QLabel* ActL = nullptr; // deed kind, number and date
    QPlainTextEdit* TitulariM = nullptr;
    QPlainTextEdit* MentiuniM = nullptr;
    QLabel* VeciniL = nullptr;
    QLabel* PozaL = nullptr;      // the picture's file
    QLabel* ArendaL = nullptr;    // "Dat in arenda lui :"
    QWidget* ParcPanel = nullptr; // the commands that change data, hidden in read-only mode
    QPushButton* AddParc = nullptr;
    QPushButton* EditParc = nullptr;
    QPushButton* DelParc = nullptr;
    QPushButton* MoveParc = nullptr;
    QPushButton* AddPoza = nullptr;
    QPushButton* DelPoza = nullptr;
    QPushButton* ViewPoza = nullptr;
    QPushButton* Button2 = nullptr; // "Tipareste"
    QPushButton* RecalcBut = nullptr;

    TParcelaAdd* dialog() const { return m_dialog; }
    // The record window's one search window (made at its first use).
    TOmFind* search();
    ParcelsModel* model() const { return m_model; }

    // The parcel code selected in the grid; 0 when none.
    int selectedRand() const;
    void selectRand(int rand);

    void AddparcClick();
    void EditParcClick();
    void DelParcClick();
    void MoveParcClick();
    void AddPozaClick();
    void DelPozaClick();
    void ViewPozaClick();
    void Button2Click();
    void RecalcButClicked();

private:
    void reload(int selectRand);
    void PxAfterScroll();
    const ParcelRow* selected() const;

    Database& m_db;
    ParcelsModel* m_model = nullptr;
    TParcelaAdd* m_dialog = nullptr;
    PositionRow m_position;
    int m_year = 0;
    bool m_readOnly = false;
    int m_scrolling = 0; // the details refresh does not run inside itself
};
