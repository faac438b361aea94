#include "documents/ui/TVenituriF.h"

#include "app/SettingsKeys.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kLand[IncomeRates::LandKinds] = {"Teren Arabil", "Fanete", "Vii pe rod", "Livezi", "Fond Forestier"};
const char* const kAnimals[IncomeRates::AnimalKinds] = {"Bovine", "Cabaline", "Ovine", "Porcine", "Pasari", "Albine"};

TNumericF* rateEdit(const QString& name, int whole, int decimals, QWidget* parent) {
    auto* e = new TNumericF(whole, decimals, parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TVenituriF::TVenituriF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVenituriF"));
    setWindowTitle(QStringLiteral("Nivelul Veniturilor Anuale"));

    auto* grid = new QGridLayout;
    HCL = new QLineEdit(this);
    HCL->setObjectName(QStringLiteral("HCL"));
    HCL->setValidator(new UpperCaseValidator(HCL));
    grid->addWidget(new QLabel(QStringLiteral("Valorile sunt legiferate prin"), this), 0, 0);
    grid->addWidget(HCL, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Intravilan"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Extravilan"), this), 1, 3);
    QList<QWidget*> chain{HCL};
    int row = 2;
    for (int n = 0; n < IncomeRates::LandKinds; ++n, ++row) {
        TI[n] = rateEdit(QStringLiteral("TI%1").arg(n + 1), 6, 4, this);
        TE[n] = rateEdit(QStringLiteral("TE%1").arg(n + 1), 6, 4, this);
        grid->addWidget(new QLabel(QString::fromLatin1(kLand[n]), this), row, 0);
        grid->addWidget(TI[n], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("lei/ha"), this), row, 2);
        grid->addWidget(TE[n], row, 3);
        grid->addWidget(new QLabel(QStringLiteral("lei/ha"), this), row, 4);
        chain << TI[n] << TE[n];
    }
    for (int n = 0; n < IncomeRates::AnimalKinds; ++n, ++row) {
        A[n] = rateEdit(QStringLiteral("A%1").arg(n + 1), 7, 0, this);
        grid->addWidget(new QLabel(QString::fromLatin1(kAnimals[n]), this), row, 0);
        grid->addWidget(A[n], row, 1);
        grid->addWidget(new QLabel(n == 5 ? QStringLiteral("lei/fam.") : QStringLiteral("lei/cap"), this), row, 2);
        chain << A[n];
    }

    MemoBut = new QPushButton(QStringLiteral("&Memoreaza"), this);
    MemoBut->setObjectName(QStringLiteral("MemoBut"));
    RenuntBut = new QPushButton(QStringLiteral("&Renunt"), this);
    RenuntBut->setObjectName(QStringLiteral("RenuntBut"));
    RenuntBut->setAutoDefault(false);
    connect(MemoBut, &QPushButton::clicked, this, &TVenituriF::MemoButClick);
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MemoBut);
    buttons->addWidget(RenuntBut);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    new EnterChain(this, chain << MemoBut);
}

void TVenituriF::LoadRates() {
    // A missing rate shows as an empty field.
    Guarded(this, [&] {
        HCL->setText(SettingsKeys::VenitHcl.read());
        for (int n = 0; n < IncomeRates::LandKinds; ++n) {
            TI[n]->setText(SettingsKeys::VenitTI[n].read());
            TE[n]->setText(SettingsKeys::VenitTE[n].read());
        }
        for (int n = 0; n < IncomeRates::AnimalKinds; ++n)
            A[n]->setText(SettingsKeys::VenitA[n].read());
    });
}

void TVenituriF::EditRates() {
    HCL->setFocus();
    exec();
    LoadRates();
}

IncomeRates TVenituriF::rates() const {
    IncomeRates r;
    r.hcl = HCL->text();
    for (int n = 0; n < IncomeRates::LandKinds; ++n) {
        r.ti[n] = TI[n]->Value();
        r.te[n] = TE[n]->Value();
    }
    for (int n = 0; n < IncomeRates::AnimalKinds; ++n)
        r.animal[n] = A[n]->Value();
    return r;
}

void TVenituriF::MemoButClick() {
    if (Guarded(this, [&] { rates().save(); }))
        accept();
}
