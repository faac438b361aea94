#pragma once

#include "app/CommandOutcome.h" // CommandOutcome, and its older name for the windows that use it
#include "register/Positions.h"

#include "app/ui/FormDialog.h"

#include <QStringList>

class Database;
class QComboBox;
class QLabel;
class QLineEdit;
class TNumericF;

// The position dialog: roll number, the household's name, locality, register type and volume
// (chosen only when a position is changed), position number, page and "Pozitie anulata".
// Enter moves to the next field, Escape closes it.
class TModiROL : public FormDialog {
    Q_OBJECT
public:
    explicit TModiROL(Database& db, QWidget* parent = nullptr);

    // `localities` are those of the record window's locality selector; the volume list holds
    // every volume number of the register. The fields show what the dialog starts with.
    void PrepareDialog(const QStringList& localities, const PositionDialogSetup& setup);
    // Modal; true when saved. `idid` is the position changed (0 when adding); `idvol` the
    // volume a new position goes to. The lists can be changed only when changing a position.
    bool ShowPositionDialog(const QString& title, qint64 idid, bool adding, qint64 idvol);
    // What the checks decided once saved (volume to go to, whether to insert by shifting).
    const PositionCheck& checked() const { return m_checked; }
    PositionInput values() const;

    // The record window's "A&dauga pozitie" (into the volume its selectors name, `idvol` being
    // that volume) and "Modifica &pozitie": the dialog, then the change of the register. A
    // refusal to open the dialog points at a control of the record window. The change drives
    // `bar`, the record window's busy bar. The dialog is created once and used for every command.
    CommandOutcome addPosition(const QStringList& localities, const QString& localit, const QString& tipra,
                               const QString& volum, qint64 idvol, BusyBar* bar = nullptr);
    CommandOutcome changePosition(const QStringList& localities, qint64 idid, BusyBar* bar = nullptr);

private:
    void MemoButClick();

    QLineEdit* ROLE = nullptr;
    QLabel* NumeL = nullptr;
    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* VolumC = nullptr;
    TNumericF* PozitiaE = nullptr;
    TNumericF* PagE = nullptr;
    QComboBox* Anulat = nullptr;

    Database& m_db;
    qint64 m_idid = 0;
    qint64 m_targetIdvol = 0;
    bool m_adding = true;
    bool m_result = false;
    bool m_busy = false;
    PositionCheck m_checked;
};
