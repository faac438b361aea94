#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Modifcare Mentiuni": the free text of chapter 12 or 13 in a large multi-line field. The caller
// fills the title and the memo, calls EditText and, when it returns true, reads the memo.
class TObsEdit : public QDialog {
    Q_OBJECT
public:
    explicit TObsEdit(QWidget* parent = nullptr);

    // Focuses the memo and runs the dialog; true when it was closed with "&Memoreaza".
    bool EditText();

    // The memo's lines as typed (an empty memo has none).
    QStringList lines() const;
    void setLines(const QStringList& lines);
    void setTitle(const QString& title);

    QLabel* TitluL = nullptr;
    QPlainTextEdit* ObsMemo = nullptr;
    QPushButton* MemoBut = nullptr;
    QPushButton* RenuntBut = nullptr;
};
