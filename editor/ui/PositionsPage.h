#pragma once

#include "editor/ui/RecordPage.h"

class Database;
class PositionsModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TOpisOrd;

// Page 1 of the record window: the volume selectors, the list of the volume's positions with the
// volume and position commands, the register index and the certificate. The frame drives the
// list (it is the window's navigation); the page keeps the commands that only read it.
class PositionsPage : public RecordPage {
    Q_OBJECT
public:
    explicit PositionsPage(Database& db, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;
    bool followsEveryMove() const override { return true; }

    PositionsModel* model() const { return m_model; }
    const PositionRow* currentPosition() const;

    // "&Opis": the register index of the volume listed, in the order the user picks. The list
    // stays on its position and no page is reloaded: the index is written from the rows listed.
    void ExportP();
    // "Ade&verinta": the certificates of the current position.
    void AdevP();

    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* VolumC = nullptr;
    QTableView* SMDBGrid3 = nullptr;
    QPushButton* SearchB = nullptr;
    QPushButton* AddVolB = nullptr;
    QPushButton* ModiVolB = nullptr;
    QPushButton* DelVolB = nullptr;
    QPushButton* RenumB = nullptr;
    QPushButton* AddPozB = nullptr;
    QPushButton* ModiPozB = nullptr;
    QPushButton* DelPozB = nullptr;
    QPushButton* AdevBut = nullptr;
    QPushButton* ExportB = nullptr;
    TOpisOrd* ordering() const { return m_ordering; }

private:
    void updateCommands();

    PositionsModel* m_model = nullptr;
    TOpisOrd* m_ordering = nullptr;
    QList<QLabel*> m_captions; // "Volum:" and "Pozitie:"
    int m_year = 0;
};
