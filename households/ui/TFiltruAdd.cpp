#include "households/ui/TFiltruAdd.h"

#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "households/ConditionRules.h"
#include "households/ui/TNumericF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFiltruAdd::TFiltruAdd(QWidget* parent) : QDialog(parent) {
    setObjectName("TFiltruAdd");
    setWindowTitle(QStringLiteral("Adaugare Conditie"));
    setModal(true);

    Capitol = new QComboBox(this);
    Capitol->setObjectName("Capitol");
    for (const ConditionChapter& c : ConditionRules::chapters())
        Capitol->addItem(c.entry);
    Capitol->setMinimumWidth(520);
    Capitol->setMaximumWidth(620);
    Rand = new QComboBox(this);
    Rand->setObjectName("Rand");
    Coloana = new QComboBox(this);
    Coloana->setObjectName("Coloana");
    Minim = new TNumericF(12, 4, this);
    Minim->setObjectName("Minim");
    Maxim = new TNumericF(12, 4, this);
    Maxim->setObjectName("Maxim");
    UM1 = new QLabel(this);
    UM1->setObjectName("UM1");
    UM2 = new QLabel(this);
    UM2->setObjectName("UM2");
    MemoBut = new QPushButton(QStringLiteral("&Am ales"), this);
    MemoBut->setObjectName("MemoBut");
    RenuntBut = new QPushButton(QStringLiteral("&Renunt"), this);
    RenuntBut->setObjectName("RenuntBut");

    auto* grid = new QGridLayout;
    auto add = [&](int row, const char* caption, QWidget* w, QLabel* unit = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0, Qt::AlignRight);
        grid->addWidget(w, row, 1);
        if (unit)
            grid->addWidget(unit, row, 2);
    };
    add(0, "La Capitolul", Capitol);
    add(1, "Randul", Rand);
    add(2, "Coloana", Coloana);
    add(3, "sa aiba minim", Minim, UM1);
    add(4, "si maxim", Maxim, UM2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MemoBut);
    buttons->addWidget(RenuntBut);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    new EnterChain(this, {Capitol, Rand, Coloana, Minim, Maxim, MemoBut});
    connect(Capitol, &QComboBox::currentIndexChanged, this, &TFiltruAdd::CapitolChange);
    connect(MemoBut, &QPushButton::clicked, this, &TFiltruAdd::MemoButClick);
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);
    CapitolChange();
}

void TFiltruAdd::CapitolChange() {
    const int i = std::max(0, Capitol->currentIndex());
    const ConditionChapter& chapter = ConditionRules::chapters().at(i);
    Rand->clear();
    Coloana->clear();
    Minim->setText("0");
    Maxim->setText("0");
    if (m_rowCaptions)
        Rand->addItems(m_rowCaptions(chapter.code()));
    Coloana->addItems(chapter.columns);
    UM1->setText(chapter.unit);
    UM2->setText(chapter.unit);
    Rand->setCurrentIndex(Rand->count() > 0 ? 0 : -1);
    Coloana->setCurrentIndex(0);
}

bool TFiltruAdd::AskCondition() {
    CapitolChange();
    Capitol->setFocus();
    return exec() == QDialog::Accepted;
}

void TFiltruAdd::MemoButClick() {
    const RuleResult r = ConditionRules::check(UM1->text(), Minim->Value(), Maxim->Value());
    if (!r.ok) {
        Present(this, r.message);
        return;
    }
    accept();
}

QString TFiltruAdd::chapterEntry() const {
    return Capitol->currentText();
}
int TFiltruAdd::rowNumber() const {
    return Rand->currentIndex() + 1;
}
int TFiltruAdd::columnNumber() const {
    return Coloana->currentIndex() + 1;
}
QString TFiltruAdd::rowText() const {
    return Rand->currentText();
}
double TFiltruAdd::minim() const {
    return Minim->Value();
}
double TFiltruAdd::maxim() const {
    return Maxim->Value();
}
