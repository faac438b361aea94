#pragma once

#include "documents/IncomeRates.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TNumericF;

// "Nivelul Veniturilor Anuale": the income rates fixed by the local council, per hectare of land
// and per head of animal, and the reference of its decision, kept in "Velmora.set".
class TVenituriF : public QDialog {
    Q_OBJECT
public:
    explicit TVenituriF(QWidget* parent = nullptr);

    // Fills the controls from the settings file.
    void LoadRates();
    // Runs the dialog, then shows the stored rates again (so "&Renunt" discards what was typed).
    void EditRates();
    // The rates as the controls show them.
    IncomeRates rates() const;

    QLineEdit* HCL = nullptr;
    TNumericF* TI[IncomeRates::LandKinds] = {};
    TNumericF* TE[IncomeRates::LandKinds] = {};
    TNumericF* A[IncomeRates::AnimalKinds] = {};
    QPushButton* MemoBut = nullptr;
    QPushButton* RenuntBut = nullptr;

private:
    void MemoButClick();
};
