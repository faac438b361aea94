#pragma once

#include "app/CommandOutcome.h"
#include "app/ui/FormDialog.h"
#include "documents/RegisterPrint.h"

class Database;
class QCheckBox;
class QComboBox;
class TNumericF;

// "Listare Registru Agricol": chooses the position (or the positions of a volume up to "pana la
// pozitia") whose register pages are printed, the chapter 2b row from which parcels go to the
// alonja, and whether only the first two pages are printed. Enter walks the fields and prints
// from "pana la pozitia"; Escape closes.
class TSelRAL : public FormDialog {
    Q_OBJECT
public:
    explicit TSelRAL(Database& db, QWidget* parent = nullptr);

    // Fills the localities and volumes of the register and shows the remembered threshold.
    void LoadChoices();
    // The dialog for the working year; when the user chose, remembers the threshold and prints,
    // with the progress window, opening the document. The outcome of the print (declined when
    // the dialog was closed).
    CommandOutcome ShowPrintDialog(int year);
    // What the fields hold.
    RegisterPrintChoices choices() const;
    // "&Listeaza": checks the position and closes the dialog when it exists.
    void MemoButClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* VolumC = nullptr;
    TNumericF* Pozitia0 = nullptr;
    TNumericF* PanaLa0 = nullptr;
    TNumericF* Alonja1 = nullptr;
    QCheckBox* List2Pag = nullptr;

    Database& m_db;
    int m_year = 0;
    bool m_result = false;
    bool m_busy = false;
};
