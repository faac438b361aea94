#include "documents/ui/TDefAdev.h"

#include "app/Platform.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDefAdev::TDefAdev(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDefAdev"));
    setWindowTitle(QStringLiteral("Definire Adeverinta Noua"));

    TipAdev = new QLineEdit(this);
    TipAdev->setObjectName(QStringLiteral("TipAdev"));
    TipAdev->setMaxLength(50);
    TipAdev->setValidator(new UpperCaseValidator(TipAdev));
    TaxaT = new TNumericF(6, 2, this);
    TaxaT->setObjectName(QStringLiteral("TaxaT"));
    Serveste = new QLineEdit(this);
    Serveste->setObjectName(QStringLiteral("Serveste"));
    Serveste->setMaxLength(50);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Denumirea adeverintei"), TipAdev);
    auto* duty = new QHBoxLayout;
    duty->addWidget(TaxaT);
    duty->addWidget(new QLabel(QStringLiteral("lei."), this));
    duty->addStretch();
    form->addRow(QStringLiteral("Taxe de timbru"), duty);
    form->addRow(QStringLiteral("Prezenta serveste la"), Serveste);

    auto* boxes = new QGroupBox(QStringLiteral("Capitole incluse in Adeverinta"), this);
    auto* boxGrid = new QGridLayout(boxes);
    const QStringList captions = CertificateTypes::boxCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions.at(i), boxes);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        boxGrid->addWidget(box, i % 11, i / 11);
        CheckBoxes << box;
    }

    MemoBut = new QPushButton(QStringLiteral("&Memoreaza"), this);
    MemoBut->setObjectName(QStringLiteral("MemoBut"));
    RenuntBut = new QPushButton(QStringLiteral("&Renunt"), this);
    RenuntBut->setObjectName(QStringLiteral("RenuntBut"));
    Button3 = new QPushButton(QStringLiteral("&Editeaza Matrita"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("&Refa Matrita initiala"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {RenuntBut, Button3, Button1})
        b->setAutoDefault(false);
    connect(MemoBut, &QPushButton::clicked, this, &TDefAdev::MemoButClick);
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TDefAdev::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TDefAdev::Button1Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(MemoBut);
    buttons->addWidget(RenuntBut);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(boxes);
    layout->addLayout(buttons);
    new EnterChain(this, {TipAdev, TaxaT, Serveste, MemoBut});
}

std::optional<CertificateTypes::Definition> TDefAdev::DefineCertificate(const QStringList& existing) {
    m_existing = existing;
    TipAdev->clear();
    Serveste->clear();
    TaxaT->setText(QStringLiteral("0"));
    for (QCheckBox* b : CheckBoxes)
        b->setChecked(false);
    TipAdev->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_definition;
}

void TDefAdev::MemoButClick() {
    CertificateTypes::Definition d{TipAdev->text(), Serveste->text(), TaxaT->Value(), {}};
    for (int i = 0; i < CheckBoxes.size(); ++i)
        if (CheckBoxes.at(i)->isChecked())
            d.boxes << i + 1;
    if (const auto refused = CertificateTypes::check(d, m_existing)) {
        Present(this, *refused);
        return;
    }
    m_definition = d;
    accept();
}

void TDefAdev::Button3Click() {
    if (!CertificateTypes::ensureBaseModel()) {
        Present(this, UserMessage::box(MessageKind::Error, QStringLiteral("Editare Matrita"),
                                       QStringLiteral("Matrita %1 nu poate fi scrisa.\rVerificati ca directorul "
                                                      "datelor poate fi scris.")
                                           .arg(QDir::toNativeSeparators(CertificateTypes::basePath()))));
        return;
    }
    Platform::ShellOpen(CertificateTypes::basePath());
}

void TDefAdev::Button1Click() {
    Present(this, CertificateTypes::resetBaseModel(&AskMesaj).message);
}
