#pragma once

#include "app/ui/FormDialog.h"

class Database;
class QComboBox;
class QDateEdit;
struct CommandRequest;

// "Evidenta Populatiei": chooses the persons of the population register, by locality, sex and
// birth period. Created once; the sex and the dates keep the last choice while the program runs.
// Only gathers the choices; the list is the command's logic.
class TEviPop : public FormDialog {
    Q_OBJECT
public:
    explicit TEviPop(Database& db, QWidget* parent = nullptr);

    // Fills the localities anew and shows the dialog; on "&Arata Lista" the choices go into the
    // request ("localitate", "sex", "born-from", "born-to") and the answer is true.
    bool ShowPopulationDialog(CommandRequest& request);
    // What ShowPopulationDialog does before its modal run: for tests and pictures.
    void prepare();
    void choicesInto(CommandRequest& request) const;

private:
    Database& m_db;
    QComboBox* Localit = nullptr;
    QComboBox* Sex = nullptr;
    QDateEdit* Data0 = nullptr;
    QDateEdit* Data1 = nullptr;
};
