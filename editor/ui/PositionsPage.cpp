#include "editor/ui/PositionsPage.h"

#include "app/ui/FormControls.h"
#include "app/ui/Present.h"
#include "editor/ui/PositionsModel.h"
#include "editor/ui/TOpisOrd.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using FormControls::caption;
using FormControls::commandButton;

} // namespace

// The database is the certificate window's, once it is part of the record window.
PositionsPage::PositionsPage(Database&, QWidget* parent)
    : RecordPage(parent), m_model(new PositionsModel(this)), m_ordering(new TOpisOrd(this)) {
    LocalitC = new QComboBox(this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    LocalitC->setMinimumWidth(150);
    TipRAC = new QComboBox(this);
    TipRAC->setObjectName(QStringLiteral("TipRAC"));
    TipRAC->setMinimumWidth(60);
    VolumC = new QComboBox(this);
    VolumC->setObjectName(QStringLiteral("VolumC"));
    VolumC->setMinimumWidth(70);

    SearchB = commandButton(QStringLiteral("SearchB"), QStringLiteral("&Cautare om"),
                            QStringLiteral("Cauta o pozitie."), this);
    auto* selectors = new QHBoxLayout;
    selectors->setSpacing(6);
    selectors->addWidget(caption(QStringLiteral("Localitatea"), this));
    selectors->addWidget(LocalitC, 1);
    selectors->addSpacing(8);
    selectors->addWidget(caption(QStringLiteral("TIP"), this));
    selectors->addWidget(TipRAC);
    selectors->addSpacing(8);
    selectors->addWidget(caption(QStringLiteral("Volumul"), this));
    selectors->addWidget(VolumC);
    selectors->addSpacing(8);
    selectors->addWidget(SearchB);

    SMDBGrid3 = new QTableView(this);
    SMDBGrid3->setObjectName(QStringLiteral("SMDBGrid3"));
    SMDBGrid3->setModel(m_model);
    // Tab leaves the list instead of walking its cells into the next household.
    FormControls::recordList(SMDBGrid3);
    QHeaderView* header = SMDBGrid3->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(PositionsModel::Adresa, QHeaderView::Stretch);
    header->setHighlightSections(false);
    const int digit = SMDBGrid3->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    header->resizeSection(PositionsModel::Poz, digit * 5 + 24);
    header->resizeSection(PositionsModel::Nume, digit * 19 + 16);
    header->resizeSection(PositionsModel::Rol, digit * 6 + 24);
    header->resizeSection(PositionsModel::Anulat, digit * 4 + 16);
    header->resizeSection(PositionsModel::Pag, digit * 5 + 20);

    AddVolB = commandButton(QStringLiteral("AddVolB"), QStringLiteral("&Adauga Volum"),
                            QStringLiteral("Adauga un volum nou, gol."), this);
    ModiVolB = commandButton(QStringLiteral("ModiVolB"), QStringLiteral("&Modifica Volum"),
                             QStringLiteral("Modifica volumul ales."), this);
    DelVolB = commandButton(QStringLiteral("DelVolB"), QStringLiteral("&Sterge Volum"),
                            QStringLiteral("Sterge volumul ales."), this);
    RenumB = commandButton(
        QStringLiteral("RenumB"), QStringLiteral("Renumeroteaza"),
        QStringLiteral("Renumeroteaza toata localitatea pe tipul ales, incepand cu volumul selectat."), this);
    AddPozB = commandButton(QStringLiteral("AddPozB"), QStringLiteral("A&dauga pozitie"),
                            QStringLiteral("Adauga o pozitie noua."), this);
    ModiPozB = commandButton(QStringLiteral("ModiPozB"), QStringLiteral("Modifica &pozitie"),
                             QStringLiteral("Modifica pozitia selectata."), this);
    DelPozB = commandButton(QStringLiteral("DelPozB"), QStringLiteral("Sterge po&zitie"),
                            QStringLiteral("Sterge pozitia selectata."), this);
    AdevBut = commandButton(QStringLiteral("AdevBut"), QStringLiteral("Ade&verinta"),
                            QStringLiteral("Listeaza adeverinta."), this);
    ExportB = commandButton(QStringLiteral("ExportB"), QStringLiteral("&Opis"),
                            QStringLiteral("Listeaza Opisul volumului ales."), this);
    connect(ExportB, &QPushButton::clicked, this, &PositionsPage::ExportP);
    connect(AdevBut, &QPushButton::clicked, this, &PositionsPage::AdevP);
    connect(m_model, &QAbstractItemModel::modelReset, this, &PositionsPage::updateCommands);

    auto* volumes = new QHBoxLayout;
    volumes->setSpacing(6);
    auto* volumesCaption = caption(QStringLiteral("Volum:"), this);
    auto* positionsCaption = caption(QStringLiteral("Pozitie:"), this);
    m_captions = {volumesCaption, positionsCaption};
    const int captionWidth = std::max(volumesCaption->sizeHint().width(), positionsCaption->sizeHint().width());
    volumesCaption->setFixedWidth(captionWidth);
    positionsCaption->setFixedWidth(captionWidth);
    volumes->addWidget(volumesCaption);
    for (QPushButton* b : {AddVolB, ModiVolB, DelVolB, RenumB})
        volumes->addWidget(b);
    volumes->addStretch();
    volumes->addWidget(ExportB);

    auto* positions = new QHBoxLayout;
    positions->setSpacing(6);
    positions->addWidget(positionsCaption);
    for (QPushButton* b : {AddPozB, ModiPozB, DelPozB})
        positions->addWidget(b);
    positions->addStretch();
    positions->addWidget(AdevBut);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(selectors);
    layout->addWidget(SMDBGrid3, 1);
    layout->addLayout(volumes);
    layout->addLayout(positions);
    updateCommands();
}

const PositionRow* PositionsPage::currentPosition() const {
    return m_model->row(SMDBGrid3->currentIndex().row());
}

void PositionsPage::load(const PositionRow*, int year) {
    m_year = year;
    updateCommands();
}

void PositionsPage::setReadOnly(bool readOnly) {
    for (QPushButton* b : {AddVolB, ModiVolB, DelVolB, RenumB, AddPozB, ModiPozB, DelPozB, AdevBut, ExportB})
        b->setHidden(readOnly);
    // Without their buttons the captions of the two command rows would stand alone.
    for (QLabel* l : m_captions)
        l->setHidden(readOnly);
}

void PositionsPage::updateCommands() {
    // The certificate window is not part of the program yet: with a position listed the command
    // could do nothing, so it is offered only to say that a household has to be chosen first.
    AdevBut->setEnabled(m_model->rowCount() == 0);
}

void PositionsPage::ExportP() {
    TemplateList::Result result;
    if (m_model->rowCount() > 0) {
        const std::optional<RegisterIndex::Order> order = m_ordering->choose();
        if (!order)
            return;
        Guarded(this, [&] {
            result = RegisterIndex::write(m_model->rows(), *order, SMDBGrid3->objectName(), true, AskMesaj);
        });
    } else {
        result = RegisterIndex::write({}, RegisterIndex::Order::ByPosition, SMDBGrid3->objectName());
    }
    if (!result.done)
        Present(this, result.message);
}

void PositionsPage::AdevP() {
    if (m_model->rowCount() == 0) {
        Present(this, UserMessage::hint(SMDBGrid3->objectName(), QStringLiteral("Alegeti mai intai o gospodarie!")));
        return;
    }
}
