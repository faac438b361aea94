#include "app/ui/TForm5.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Autentificare"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Introduceti parola"), this);
    Parola = new QLineEdit(this);
    Parola->setEchoMode(QLineEdit::Password);
    // '*' as on the machines the users know, instead of the style's bullet.
    Parola->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    VerificaB = new QPushButton(QStringLiteral("&Verifica"), this);
    InchideB = new QPushButton(QStringLiteral("&Inchide"), this);
    VerificaB->setDefault(true);
    InchideB->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(VerificaB);
    buttons->addWidget(InchideB);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Parola);
    layout->addLayout(buttons);

    connect(VerificaB, &QPushButton::clicked, this, &QDialog::accept);
    connect(InchideB, &QPushButton::clicked, this, &QDialog::reject);
}

bool TForm5::InputQuery2(QString& text) {
    Parola->clear();
    Parola->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    text = Parola->text();
    Parola->clear(); // the password does not stay in the hidden, reused dialog
    return true;
}
