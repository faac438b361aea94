#pragma once

#include <QDialog>

class QPushButton;

// "Novamora": the notice that the next edition of the program is out, with the way to get it.
class TVerNewF : public QDialog {
    Q_OBJECT
public:
    explicit TVerNewF(QWidget* parent = nullptr);

    // Shows the notice when it is pending and not yet shown in this run. True when the user chose
    // the download and its location was handed to the system: the caller then closes the program
    // the ordinary way (pending saves, the backup on exit), without asking whether to close.
    static bool ShowOnce(QWidget* parent);

    QPushButton* DescarcaB = nullptr;
    QPushButton* InchideB = nullptr;

    bool downloadChosen() const { return m_download; }
    // What "Descarca Novamora varianta Completa" does.
    void download();

private:
    bool m_download = false;
};
