#pragma once

#include "households/ui/IdentificationDialog.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class TCNPEdit;

// The identification data of a legal entity (register types 3 and 4): the unit and its seat, its
// legal representative, and for an entity from elsewhere its subunit in the locality.
class TModiIdentif2 : public IdentificationDialog {
    Q_OBJECT
public:
    explicit TModiIdentif2(Database& db, QWidget* parent = nullptr);

    // The record window's "M&odifica Datele" for a legal entity: false when the user closed it,
    // or when the position is not of type 3 or 4 (then nothing is shown).
    bool edit(qint64 idid, int year);

protected:
    void showPerson(const IdentificationInput& input) override;

private:
    void MemoButClick();
    void CNPRChange();

    QGroupBox* Tip3P = nullptr;
    QGroupBox* TipRP = nullptr;
    QGroupBox* Tip4P = nullptr;
    QLineEdit* NumeR = nullptr;
    QLineEdit* InitR = nullptr;
    QLineEdit* PrenumeR = nullptr;
    TCNPEdit* CNPR = nullptr;
    QComboBox* SexR = nullptr;
    QDateEdit* DataNR = nullptr;
    QComboBox* DecedatR = nullptr;
};
