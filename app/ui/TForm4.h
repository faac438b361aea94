#pragma once

#include "app/ui/FormDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The administration window: the town hall's identification, the administrator password, the
// network database folder and the automatic-backup folder.
class TForm4 : public FormDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Once at start-up: settles the automatic-backup folder and fills every control.
    void LoadSettings();
    // Fills the controls from the settings as they are now, empties the password boxes and
    // puts the focus on the locality type. Run() does this before it shows the window.
    void prepare();
    // Shows the window modally; the dialog's result code.
    int Run();

    // The server path was set or cleared: the program must end so that the next start works in
    // the new mode.
    bool mustEndProgram() const { return m_mustEnd; }

signals:
    void endProgramRequested();

public slots:
    void MemoPass();       // "&Schimba parola"
    void ModiCaleBClick(); // "Modificare cale server."
    void DelCaleBClick();  // "Stergere cale server. Lucru local."
    void ModiSaveBClick(); // "Modificare cale salvari automate."
    void DelSaveBClick();  // "Stergere cale salvari automate."
    void SaveButClick();   // "&Memoreaza"

private:
    void showSettings();
    void showPaths(const QString& backupFolder);
    void endProgram();

    QComboBox* TipLocC = nullptr;
    QLineEdit* ComunaE = nullptr;
    QComboBox* JudetC = nullptr;
    QLineEdit* CFE = nullptr;
    QLineEdit* PrimarE = nullptr;
    QLineEdit* SecretarE = nullptr;
    QCheckBox* AutoArenda = nullptr;
    QLabel* CaleServer = nullptr;
    QLabel* CaleSalvari = nullptr;
    QLineEdit* ParolaNoua = nullptr;
    QLineEdit* IncaOdata = nullptr;
    QPushButton* SchimbaB = nullptr;
    QPushButton* ModiCaleB = nullptr;
    QPushButton* DelCaleB = nullptr;
    QPushButton* ModiSaveB = nullptr;
    QPushButton* DelSaveB = nullptr;

    bool m_mustEnd = false;
};
