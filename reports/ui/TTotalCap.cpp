#include "reports/ui/TTotalCap.h"

#include "app/commands/CommandTable.h"
#include "reports/TotalsReport.h"
#include "reports/ui/ChoiceBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

const QString TTotalCap::Any = QStringLiteral("* indiferent *");

TTotalCap::TTotalCap(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TTotalCap"), TotalsReport::Title, parent), m_db(db) {
    title()->setText(QStringLiteral("Alegeti gospodariile de totalizat"));
    Localit = ChoiceBoxes::localityBox(this);
    TipRA = ChoiceBoxes::typeBox(Any, this);
    addRow(QStringLiteral("Localitatea"), Localit, true);
    addRow(QStringLiteral("Tipul registrului"), TipRA);
    setButtonTexts(QStringLiteral("&Totalizeaza"), QStringLiteral("&Renunt"), QStringLiteral("CloseBut"));
    connect(saveButton(), &QPushButton::clicked, this, &QDialog::accept);
    walkFields({Localit, TipRA});
}

void TTotalCap::prepare() {
    ChoiceBoxes::resetPlaces(this, m_db, Localit, TipRA, Any);
    Localit->setFocus();
}

bool TTotalCap::ShowTotals(CommandRequest& request) {
    prepare();
    if (exec() != QDialog::Accepted)
        return false;
    choicesInto(request);
    return true;
}

void TTotalCap::choicesInto(CommandRequest& request) const {
    request.options.remove(QStringLiteral("localitate"));
    request.options.remove(QStringLiteral("tip"));
    if (Localit->currentIndex() > 0)
        request.options.insert(QStringLiteral("localitate"), Localit->currentText());
    if (TipRA->currentIndex() > 0)
        request.options.insert(QStringLiteral("tip"), TipRA->currentText());
}
