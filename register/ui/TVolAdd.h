#pragma once

#include "app/CommandOutcome.h" // CommandOutcome, and its older name for the windows that use it
#include "register/Volumes.h"

#include "app/ui/FormDialog.h"

class Database;
class QCheckBox;
class QComboBox;
class TNumericF;

// The volume dialog: locality, register type, SIRUTA code, volume number, number of physical
// positions and first position number; "Renumeroteaza Volumul" when a volume is changed. Enter
// moves to the next field, Escape closes it.
class TVolAdd : public FormDialog {
    Q_OBJECT
public:
    explicit TVolAdd(Database& db, QWidget* parent = nullptr);

    // Lists the localities with their codes (item k of both lists from the same row) and shows
    // the values the dialog starts with.
    void FillLocalities(const VolumeDialogSetup& setup);
    // Modal; true when the user saved. `idvol` is the volume being changed, 0 when adding.
    bool ShowVolumeDialog(const QString& title, qint64 idvol);
    // What the fields hold; once saved, as the checks cleaned it.
    VolumeInput values() const;

    // The record window's "&Adauga Volum" and "&Modifica Volum": the dialog, then the change of
    // the register. The result carries what the record window shows or selects next; a refusal
    // to open the dialog ("Nu aveti ce modifica!") points at the record window's list. The change
    // drives `bar`, the record window's busy bar.
    CommandOutcome addVolume(BusyBar* bar = nullptr);
    CommandOutcome changeVolume(qint64 idvol, BusyBar* bar = nullptr);

private:
    void MemoButClick();
    void LocalitCChange(const QString& text);

    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* SirutaC = nullptr;
    TNumericF* VolumE = nullptr;
    TNumericF* NrFileE = nullptr;
    TNumericF* PozStartE = nullptr;
    QWidget* RenumPanel = nullptr;
    QCheckBox* RenumC = nullptr;

    Database& m_db;
    qint64 m_idvol = 0;
    bool m_result = false;
    bool m_busy = false;
    VolumeInput m_saved;
};
