#pragma once

#include "households/ui/IdentificationDialog.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCNPEdit;

// The identification data of a household (register types 1 and 2): the head with the address in
// the locality, and the permanent domicile, required for people domiciled elsewhere.
class TModiIdentif : public IdentificationDialog {
    Q_OBJECT
public:
    explicit TModiIdentif(Database& db, QWidget* parent = nullptr);

    // The record window's "M&odifica Datele": shows the position's data for the year and saves
    // them on "&Memoreaza". False when the user closed it, or when the position is not of type 1
    // or 2 (then nothing is shown).
    bool edit(qint64 idid, int year);

protected:
    void showPerson(const IdentificationInput& input) override;

private:
    void MemoButClick();
    void Nume1Change();
    void CNP1Change();

    QGroupBox* Tip1P = nullptr;
    QGroupBox* Tip2P = nullptr;
    QLineEdit* Nume1 = nullptr;
    QLineEdit* Init1 = nullptr;
    QLineEdit* Prenume1 = nullptr;
    TCNPEdit* CNP1 = nullptr;
    QComboBox* Sex1 = nullptr;
    QDateEdit* DataN1 = nullptr;
    QComboBox* Decedat = nullptr;
    QLabel* Nume2 = nullptr;
};
