#include "editor/ui/TOpisOrd.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

RegisterIndex::Order TOpisOrd::s_last = RegisterIndex::Order::ByPosition;

TOpisOrd::TOpisOrd(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TOpisOrd"));
    setWindowTitle(QStringLiteral("Opis"));

    auto* title = new QLabel(QStringLiteral("Alegeti modul de ordonare"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    Ord1 = new QRadioButton(QStringLiteral("Ordonare dupa numarul pozitiei"), this);
    Ord1->setObjectName(QStringLiteral("Ord1"));
    Ord2 = new QRadioButton(QStringLiteral("Ordonare dupa numele gospodariei"), this);
    Ord2->setObjectName(QStringLiteral("Ord2"));

    auto* chooseB = new QPushButton(QStringLiteral("&Am ales"), this);
    chooseB->setObjectName(QStringLiteral("AmAlesB"));
    chooseB->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Renunt"), this);
    cancel->setObjectName(QStringLiteral("RenuntB"));
    cancel->setAutoDefault(false);
    connect(chooseB, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(chooseB);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(Ord1);
    layout->addWidget(Ord2);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

std::optional<RegisterIndex::Order> TOpisOrd::choose() {
    (s_last == RegisterIndex::Order::ByName ? Ord2 : Ord1)->setChecked(true);
    Ord1->setFocus();
    if (s_last == RegisterIndex::Order::ByName)
        Ord2->setFocus();
    // Escape rejects, as QDialog does by itself.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    s_last = Ord2->isChecked() ? RegisterIndex::Order::ByName : RegisterIndex::Order::ByPosition;
    return s_last;
}
