#pragma once

#include "households/ParcelRules.h"

#include "app/ui/FormDialog.h"

class Database;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TNumericF;
class TOmFind;
struct ParcelDialogSetup;

// The parcel dialog of chapter 2b ("Identificarea pe parcele"): the title deed and its holders,
// where the parcel lies, its category and area, and the position it is leased to. Enter walks the
// fields (in the holders' box it starts a new line), Escape closes it. Created once and reused:
// it remembers the position it was last used for, so a second parcel starts from the first's deed.
class TParcelaAdd : public FormDialog {
    Q_OBJECT
public:
    // `search` picks the lessee; it belongs to the page and is shared with its other commands.
    TParcelaAdd(Database& db, TOmFind* search, QWidget* parent = nullptr);
    void setSearch(TOmFind* search) { m_search = search; }

    // The deed kinds and tarla names typed so far, and the eleven categories, the first selected.
    void FillLists();
    void ClearAll();
    void ClearParcelFields();
    // A new parcel: for the position used last only the parcel's own fields are emptied, else
    // everything is, and the holders start as the members of the year.
    bool AddParcel(const ParcelDialogSetup& setup);
    // Shows the setup's values under its header, modally; true when "&Memoreaza" accepted them.
    bool EditParcel(const ParcelDialogSetup& setup);
    // What the fields hold, and what the checks accepted (cleaned) at the last "&Memoreaza".
    ParcelInput values() const;
    const ParcelInput& accepted() const { return m_accepted; }
    void setValues(const ParcelInput& input, const QString& lesseeName);
    // The lessee: a position and its name, or none.
    void setLessee(qint64 idid, const QString& name);
    qint64 lessee() const { return m_lessee; }
    qint64 lastPosition() const { return m_lastIdid; }

    void AlegeArendas();
    void StergeArendas();

private:
    void MemoButClick();
    bool run(const ParcelDialogSetup& setup);

    TNumericF* Rand = nullptr;
    QComboBox* Act = nullptr;
    QLineEdit* NrAct = nullptr;
    QDateEdit* DataElib = nullptr;
    QPlainTextEdit* Titulari = nullptr;
    QPlainTextEdit* Mentiuni = nullptr;
    QComboBox* Tarla = nullptr;
    QLineEdit* NrTarla = nullptr;
    QLineEdit* NrParc = nullptr;
    QComboBox* Categ = nullptr;
    QLineEdit* NrCad = nullptr;
    QLineEdit* BlocF = nullptr;
    QLineEdit* VecN = nullptr;
    QLineEdit* VecS = nullptr;
    QLineEdit* VecE = nullptr;
    QLineEdit* VecV = nullptr;
    QComboBox* Incadrare = nullptr;
    TNumericF* Ha = nullptr;
    TNumericF* Ari = nullptr;
    TNumericF* mp = nullptr;
    QLabel* Arendas = nullptr;
    QPushButton* AlegeB = nullptr;
    QPushButton* StergeB = nullptr;
    QPushButton* Button1 = nullptr; // "&Goleste casutele"

    Database& m_db;
    TOmFind* m_search;
    ParcelDialogState m_state;
    ParcelInput m_accepted;
    qint64 m_lessee = -1;
    qint64 m_lastIdid = 0;
    bool m_result = false;
};
