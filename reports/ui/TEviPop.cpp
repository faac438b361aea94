#include "reports/ui/TEviPop.h"

#include "app/commands/CommandTable.h"
#include "app/ui/Present.h"
#include "reports/PopulationRegister.h"
#include "reports/ui/ChoiceBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

TEviPop::TEviPop(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TEviPop"), QStringLiteral("Evidenta Populatiei"), parent), m_db(db) {
    title()->setText(QStringLiteral("Criterii de alegere a persoanelor"));
    Localit = ChoiceBoxes::localityBox(this);
    Sex = new QComboBox(this);
    Sex->setObjectName(QStringLiteral("Sex"));
    Sex->addItems(PopulationRegister::Sexes());
    // No lower bound until the user sets one; up to today.
    Data0 = ChoiceBoxes::dateBox("Data0", PopulationChoices{}.from, this);
    Data1 = ChoiceBoxes::dateBox("Data1", QDate::currentDate(), this);
    for (QDateEdit* d : {Data0, Data1})
        d->setMinimumDate(QDate(1899, 12, 30));
    addRow(QStringLiteral("Localitatea"), Localit, true);
    addRow(QStringLiteral("Sex"), Sex);
    addRow(QStringLiteral("Data nasterii\nincepand cu data de"), Data0);
    addRow(QStringLiteral("terminand cu data de"), Data1);
    setButtonTexts(QStringLiteral("&Arata Lista"), QStringLiteral("&Renunt"));
    connect(saveButton(), &QPushButton::clicked, this, &QDialog::accept);
    walkFields({Localit, Sex, Data0, Data1});
}

void TEviPop::prepare() {
    Localit->clear();
    Localit->addItem(PopulationRegister::Any);
    Guarded(this, [&] { Localit->addItems(PopulationRegister::localities(m_db)); });
    Localit->setCurrentIndex(0);
    Localit->setFocus();
}

bool TEviPop::ShowPopulationDialog(CommandRequest& request) {
    prepare();
    if (exec() != QDialog::Accepted)
        return false;
    choicesInto(request);
    return true;
}

void TEviPop::choicesInto(CommandRequest& request) const {
    const QString format = QStringLiteral("dd.MM.yyyy");
    request.options.remove(QStringLiteral("localitate"));
    request.options.remove(QStringLiteral("sex"));
    if (Localit->currentIndex() > 0)
        request.options.insert(QStringLiteral("localitate"), Localit->currentText());
    if (Sex->currentIndex() > 0)
        request.options.insert(QStringLiteral("sex"), Sex->currentText());
    request.options.insert(QStringLiteral("born-from"), Data0->date().toString(format));
    request.options.insert(QStringLiteral("born-to"), Data1->date().toString(format));
}
