#pragma once

#include "app/ui/FormDialog.h"

class Database;
class QComboBox;
struct CommandRequest;

// "Totaluri pe capitole": chooses the households to total, all of them or those of one locality
// and/or one register type. Only gathers the choices; the totals are the command's logic.
class TTotalCap : public FormDialog {
    Q_OBJECT
public:
    explicit TTotalCap(Database& db, QWidget* parent = nullptr);

    // Fills the localities anew and shows the dialog; on "&Totalizeaza" the choices go into the
    // request ("localitate", "tip"; none for "* indiferent *") and the answer is true.
    bool ShowTotals(CommandRequest& request);
    // What ShowTotals does before its modal run: for tests and pictures.
    void prepare();
    void choicesInto(CommandRequest& request) const;

    static const QString Any; // "* indiferent *"

private:
    Database& m_db;
    QComboBox* Localit = nullptr;
    QComboBox* TipRA = nullptr;
};
