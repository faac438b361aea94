#include "reports/ui/TDataNSel.h"

#include "app/commands/CommandTable.h"
#include "app/ui/BalloonHint.h"
#include "reports/PersonsByAge.h"
#include "reports/ui/ChoiceBoxes.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

TDataNSel::TDataNSel(QWidget* parent) : FormDialog(QStringLiteral("TDataNSel"), PersonsByAge::Title, parent) {
    title()->setText(QStringLiteral("Alegeti data nasterii persoanelor"));
    // Children by default: born in the last eighteen years.
    Data0 = ChoiceBoxes::dateBox("Data0", QDate::currentDate().addYears(-18), this);
    Data1 = ChoiceBoxes::dateBox("Data1", QDate::currentDate(), this);
    addRow(QStringLiteral("incepand cu data"), Data0);
    addRow(QStringLiteral("pana la data"), Data1);
    setButtonTexts(QStringLiteral("&Listeaza"), QStringLiteral("&Inchide"));
    connect(saveButton(), &QPushButton::clicked, this, &TDataNSel::listeazaClick);
    walkFields({Data0, Data1});
}

void TDataNSel::listeazaClick() {
    if (Data0->date() > Data1->date()) {
        ShowProblemHint(QStringLiteral("Data de inceput este dupa data de sfarsit. Alegeti o data mai mica."), Data0);
        Data0->setFocus();
        return;
    }
    accept();
}

bool TDataNSel::AskBirthPeriod(CommandRequest& request) {
    Data0->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    choicesInto(request);
    return true;
}

void TDataNSel::choicesInto(CommandRequest& request) const {
    const QString format = QStringLiteral("dd.MM.yyyy");
    request.options.insert(QStringLiteral("born-from"), Data0->date().toString(format));
    request.options.insert(QStringLiteral("born-to"), Data1->date().toString(format));
}
