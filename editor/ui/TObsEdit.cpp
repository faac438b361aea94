#include "editor/ui/TObsEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TObsEdit::TObsEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TObsEdit"));
    setWindowTitle(QStringLiteral("Modifcare Mentiuni"));
    setModal(true);
    resize(640, 420);

    TitluL = new QLabel(this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    TitluL->setWordWrap(true);
    QFont bold = TitluL->font();
    bold.setBold(true);
    TitluL->setFont(bold);

    ObsMemo = new QPlainTextEdit(this);
    ObsMemo->setObjectName(QStringLiteral("ObsMemo"));
    ObsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ObsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ObsMemo->setTabChangesFocus(true);

    MemoBut = new QPushButton(QStringLiteral("&Memoreaza"), this);
    MemoBut->setObjectName(QStringLiteral("MemoBut"));
    MemoBut->setToolTip(QStringLiteral("Memoreaza modificarile si inchide."));
    MemoBut->setAutoDefault(false);
    RenuntBut = new QPushButton(QStringLiteral("&Renunt"), this);
    RenuntBut->setObjectName(QStringLiteral("RenuntBut"));
    RenuntBut->setToolTip(QStringLiteral("Nu modifica si inchide."));
    RenuntBut->setAutoDefault(false);
    connect(MemoBut, &QPushButton::clicked, this, &QDialog::accept);
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MemoBut);
    buttons->addWidget(RenuntBut);
    auto* box = new QVBoxLayout(this);
    box->addWidget(TitluL);
    box->addWidget(ObsMemo, 1);
    box->addLayout(buttons);
}

bool TObsEdit::EditText() {
    ObsMemo->setFocus(Qt::OtherFocusReason);
    return exec() == QDialog::Accepted;
}

QStringList TObsEdit::lines() const {
    const QString text = ObsMemo->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TObsEdit::setLines(const QStringList& lines) {
    ObsMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TObsEdit::setTitle(const QString& title) {
    TitluL->setText(title);
}
