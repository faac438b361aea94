#include "reports/ui/TListe.h"

#include "app/Settings.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "households/ui/TFiltruAdd.h"
#include "reports/ui/ChoiceBoxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

const QString TListe::Any = QStringLiteral("* indiferent *");

namespace {
const QString kGrid = QStringLiteral("SMDBGrid3");
}

TListe::TListe(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TListe"), ConditionList::Title, parent), m_db(db) {
    Localit = ChoiceBoxes::localityBox(this);
    TipRA = ChoiceBoxes::typeBox(Any, this);
    addRow(QStringLiteral("Localitatea"), Localit, true);
    addRow(QStringLiteral("TIP"), TipRA);

    SMDBGrid3 = new QTableWidget(0, 6, this);
    SMDBGrid3->setObjectName(kGrid);
    SMDBGrid3->setHorizontalHeaderLabels({QStringLiteral("Capitol"), QStringLiteral("Cod rand"),
                                          QStringLiteral("Coloana"), QStringLiteral("Descriere rand"),
                                          QStringLiteral("Minim"), QStringLiteral("Maxim")});
    SMDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    SMDBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    SMDBGrid3->verticalHeader()->hide();
    SMDBGrid3->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    SMDBGrid3->setMinimumSize(720, 240);
    addBelow(SMDBGrid3, 1);

    auto* radios = new QWidget(this);
    auto* radioRow = new QHBoxLayout(radios);
    radioRow->setContentsMargins(0, 0, 0, 0);
    ConditiiObligatorii = new QRadioButton(QStringLiteral("Toate conditiile trebuie sa fie indeplinite"), radios);
    ConditiiObligatorii->setObjectName(QStringLiteral("ConditiiObligatorii"));
    ConditiiObligatorii->setChecked(true);
    MacarUna = new QRadioButton(QStringLiteral("Macar o conditie sa fie indeplinita"), radios);
    MacarUna->setObjectName(QStringLiteral("MacarUna"));
    radioRow->addWidget(ConditiiObligatorii);
    radioRow->addWidget(MacarUna);
    radioRow->addStretch();
    addBelow(radios);

    auto* add = new QPushButton(QStringLiteral("A&dauga Conditie"), this);
    add->setObjectName(QStringLiteral("Button1"));
    auto* remove = new QPushButton(QStringLiteral("&Sterge Conditie"), this);
    remove->setObjectName(QStringLiteral("Button2"));
    addButtonLeft(add);
    addButtonLeft(remove);
    setButtonTexts(QStringLiteral("&Arata Lista"), QStringLiteral("&Inchide"));
    setResizable();
    connect(add, &QPushButton::clicked, this, &TListe::Button1Click);
    connect(remove, &QPushButton::clicked, this, &TListe::Button2Click);
    connect(saveButton(), &QPushButton::clicked, this, &TListe::MemoButClick);
    walkFields({Localit, TipRA, SMDBGrid3, ConditiiObligatorii, MacarUna});

    m_dialog = new TFiltruAdd(this);
    m_dialog->setRowCaptions(&ConditionList::rowCaptions);
}

void TListe::prepare(int year) {
    m_year = year;
    m_ids.clear();
    m_conditions.clear();
    showConditions();
    ChoiceBoxes::resetPlaces(this, m_db, Localit, TipRA, Any);
    ConditiiObligatorii->setChecked(true);
    Localit->setFocus();
}

void TListe::ShowListsWindow(int year) {
    prepare(year);
    exec();
    // The conditions last only while the window is open.
    m_ids.clear();
    m_conditions.clear();
    showConditions();
}

void TListe::Button1Click() {
    if (m_conditions.size() >= ConditionList::MostConditions) {
        Present(this, UserMessage::hint(kGrid, QStringLiteral("Nu puteti adauga mai mult de 1000 conditii!")));
        return;
    }
    if (!m_dialog->AskCondition())
        return;
    ListCondition c;
    c.cap = m_dialog->chapterEntry().section(QLatin1Char('-'), 0, 0).trimmed().toUpper();
    c.rand = m_dialog->rowNumber();
    c.coloana = m_dialog->columnNumber();
    c.descriere = m_dialog->rowText();
    c.minim = m_dialog->minim();
    c.maxim = m_dialog->maxim();
    Guarded(this, [&] { addCondition(c); });
}

void TListe::addCondition(const ListCondition& condition) {
    if (m_conditions.size() >= ConditionList::MostConditions)
        return;
    m_ids << Settings::NextId(QStringLiteral("IDFIL"));
    m_conditions << condition;
    showConditions();
}

void TListe::Button2Click() {
    if (m_conditions.isEmpty()) {
        Present(this, UserMessage::hint(kGrid, QStringLiteral("Nu aveti ce sterge!")));
        return;
    }
    const int row = SMDBGrid3->currentRow() >= 0 ? SMDBGrid3->currentRow() : int(m_conditions.size()) - 1;
    m_ids.removeAt(row);
    m_conditions.removeAt(row);
    showConditions();
}

void TListe::MemoButClick() {
    if (m_conditions.isEmpty()) {
        Present(this, UserMessage::hint(kGrid, QStringLiteral("Nu ati pus nicio conditie!")));
        return;
    }
    const ConditionListChoices chosen = choices();
    CommandOutcome outcome;
    TContor::instance()->setText(QStringLiteral("Calculez Lista..."));
    ShowProgress();
    const bool ran =
        Guarded(this, [&] { outcome = ConditionList::WriteList(m_db, m_year, chosen, {}, true, &TContor::showStage); });
    HideProgress();
    // A list that was written shows itself; only a refusal or a failure is told.
    if (ran && !outcome.done)
        Present(this, outcome.message);
}

ConditionListChoices TListe::choices() const {
    ConditionListChoices c;
    c.conditions = m_conditions;
    c.all = ConditiiObligatorii->isChecked();
    if (Localit->currentIndex() > 0)
        c.localit = Localit->currentText();
    if (TipRA->currentIndex() > 0)
        c.tipra = TipRA->currentText().toInt();
    return c;
}

void TListe::showConditions() {
    SMDBGrid3->setRowCount(int(m_conditions.size()));
    const auto number = [](double v) { return QString::number(v, 'f', 4); };
    for (int r = 0; r < m_conditions.size(); ++r) {
        const ListCondition& c = m_conditions.at(r);
        const QStringList cells{c.cap,       QString::number(c.rand), QString::number(c.coloana),
                                c.descriere, number(c.minim),         number(c.maxim)};
        for (int col = 0; col < cells.size(); ++col)
            SMDBGrid3->setItem(r, col, new QTableWidgetItem(cells.at(col)));
    }
    // The grid stands on its last row, as after every change.
    if (!m_conditions.isEmpty())
        SMDBGrid3->setCurrentCell(int(m_conditions.size()) - 1, 0);
}
