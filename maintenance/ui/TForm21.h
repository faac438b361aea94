#pragma once

#include <QDialog>

class Database;
class QPushButton;

// "Copie - inlocuieste baza de date": a backup of the data on demand, or a restore of an
// earlier backup in place of the current data.
class TForm21 : public QDialog {
    Q_OBJECT
public:
    explicit TForm21(Database& db, QWidget* parent = nullptr);

    QPushButton* SaveDate = nullptr;
    QPushButton* LoadDate = nullptr;

    // Shows the window modally; true when a backup was restored (the program must then end,
    // and the restored data takes the current data's place as it closes).
    bool Run();

public slots:
    void SaveDateClick();
    void LoadDateClick();

private:
    Database& m_db;
    bool m_restored = false;
};
