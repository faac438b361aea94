#include "households/ui/TFiltruAdd.h"

#include "app/ui/Present.h"
#include "households/ConditionRules.h"
#include "households/ui/TNumericF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFiltruAdd::TFiltruAdd(QWidget* parent)
    : FormDialog(QStringLiteral("TFiltruAdd"), QStringLiteral("Adaugare Conditie"), parent) {
    setButtonTexts(QStringLiteral("&Am ales"), QStringLiteral("&Renunt"), QStringLiteral("RenuntBut"));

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

    addRow(QStringLiteral("La Capitolul"), Capitol, true);
    addRow(QStringLiteral("Randul"), Rand, true);
    addRow(QStringLiteral("Coloana"), Coloana, true);
    grid()->addWidget(UM1, addRow(QStringLiteral("sa aiba minim"), Minim, true), 2);
    grid()->addWidget(UM2, addRow(QStringLiteral("si maxim"), Maxim, true), 2);
    walkFields({Capitol, Rand, Coloana, Minim, Maxim});

    connect(Capitol, &QComboBox::currentIndexChanged, this, &TFiltruAdd::CapitolChange);
    connect(saveButton(), &QPushButton::clicked, this, &TFiltruAdd::MemoButClick);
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
