#pragma once

#include "editor/BulkRecalc.h"
#include "editor/RecalcSelection.h"

#include <QDialog>

class Database;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Recalculare Cap.2 a) si Cap.3 dupa Cap.2 b)": which positions (locality, type, volume,
// position, "* indiferent *" for any) and which chapters a bulk recalculation rebuilds. Escape
// or "&Inchide" closes it with nothing done.
class TRecalcSelect : public QDialog {
    Q_OBJECT
public:
    explicit TRecalcSelect(Database& db, QWidget* parent = nullptr);

    QLabel* TitluL = nullptr;
    QComboBox* Localit = nullptr;
    QComboBox* Tip = nullptr;
    QComboBox* Volum = nullptr;
    QComboBox* Poz = nullptr;
    QCheckBox* Cap2aR = nullptr;
    QCheckBox* Cap3R = nullptr;
    QPushButton* MemoBut = nullptr;
    QPushButton* CloseBut = nullptr;

    // Every list refilled from the register, "* indiferent *" first and selected.
    void FillLists();
    // Selects a text in a list; a text the list lacks leaves it without selection (any).
    static void SelectComboText(QComboBox* list, const QString& text);
    // Modal, the check boxes as last chosen; true when the user started the run, whose choice is
    // then kept for the next time.
    bool ShowRecalcDialog();

    RecalcSelection selection() const;
    BulkRecalc::Chapters chapters() const;

private:
    void MemoButClick();

    Database& m_db;
};
