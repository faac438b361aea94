#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The log-in dialog: one password box.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Parola = nullptr;
    QPushButton* VerificaB = nullptr;
    QPushButton* InchideB = nullptr;

    // Empties the box and asks modally; true with the typed text only when "&Verifica" was
    // pressed (Enter in the box presses it). "&Inchide" and Escape give false.
    bool InputQuery2(QString& text);
};
