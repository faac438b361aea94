#pragma once

#include "households/MemberRules.h"

#include "app/ui/FormDialog.h"

class Database;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TCNPEdit;
class TNumericF;
struct MemberDialogSetup;

// The person dialog of chapter 1 ("Componenta gospodariei"): row number, names, personal code
// (sex and birth date follow it), relationship, deceased mark and remarks. Enter walks the
// fields, Escape closes it. Created once and reused.
class TOmAdd : public FormDialog {
    Q_OBJECT
public:
    explicit TOmAdd(Database& db, QWidget* parent = nullptr);

    void ClearFields();
    // Shows the setup's values under the header, modally; true when "&Memoreaza" accepted them.
    bool EditPerson(const QString& header, const MemberDialogSetup& setup);
    // What the fields hold (as the checks cleaned it once accepted).
    MemberInput values() const;
    void setValues(const MemberInput& input);

    static constexpr int MentiuniLength = 240;

private:
    void MemoButClick();
    void CNPChange();

    TNumericF* NrRand = nullptr;
    QLineEdit* Nume = nullptr;
    QLineEdit* Init = nullptr;
    QLineEdit* Prenume = nullptr;
    TCNPEdit* CNP = nullptr;
    QComboBox* Sex = nullptr;
    QDateEdit* DataN = nullptr;
    QComboBox* Denum = nullptr;
    QComboBox* Decedat = nullptr;
    QPlainTextEdit* Mentiuni = nullptr;

    Database& m_db;
    MemberDialogState m_state;
    bool m_result = false;
};
