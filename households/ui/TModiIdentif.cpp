#include "households/ui/TModiIdentif.h"

#include "app/AppState.h"
#include "app/ui/Present.h"
#include "households/CnpCheck.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TCNPEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TModiIdentif::TModiIdentif(Database& db, QWidget* parent)
    : IdentificationDialog(db, QStringLiteral("TModiIdentif"), parent) {
    QGridLayout* g1 = nullptr;
    Tip1P = panel("Tip1P", "Cap gospodarie:", g1);
    auto person = [&](int row, int col, const char* caption, QWidget* w) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(w);
        g1->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
        g1->addWidget(w, row, col + 1);
    };
    Nume1 = PersonFields::edit("Nume1", 32, true, this);
    Init1 = PersonFields::edit("Init1", 1, true, this);
    Init1->setFixedWidth(36);
    Prenume1 = PersonFields::edit("Prenume1", 32, false, this);
    Sex1 = PersonFields::list("Sex1", {"M", "F"}, false, this);
    Sex1->setFixedWidth(70);
    DataN1 = PersonFields::birthDate("DataN1", this);
    DataN1->setFixedWidth(130);
    Decedat = PersonFields::list("Decedat", {"NU", "DA"}, false, this);
    Decedat->setFixedWidth(70);
    person(0, 0, "Nume", Nume1);
    person(0, 2, "Initiala", Init1);
    person(0, 4, "Prenume", Prenume1);
    CNP1 = static_cast<TCNPEdit*>(addField(g1, 1, 0, "CNP-CUI-CF", "CNP1"));
    person(1, 2, "Sex", Sex1);
    person(1, 4, "Data nasterii", DataN1);
    person(2, 4, "Decedat", Decedat);
    addField(g1, 2, 0, "Str.", "Strada1");
    addField(g1, 2, 2, "Nr.", "Nr1");
    addField(g1, 3, 0, "Bloc", "Bloc1");
    addField(g1, 3, 2, "Scara", "Scara1");
    addField(g1, 3, 4, "Etaj", "Etaj1");
    addField(g1, 4, 0, "Apart.", "Apart1");
    addField(g1, 4, 2, "Codul exploatatiei", "CodExpl1");
    addField(g1, 4, 4, "Nr.unic de identificare ID: RO", "NUI1");

    QGridLayout* g2 = nullptr;
    Tip2P = panel("Tip2P", "Domiciliul stabil:", g2);
    Nume2 = new QLabel(this);
    Nume2->setObjectName("Nume2");
    QFont bold = Nume2->font();
    bold.setBold(true);
    Nume2->setFont(bold);
    g2->addWidget(Nume2, 0, 0, 1, 6);
    addField(g2, 1, 0, "Judetul", "Jud2");
    addField(g2, 1, 2, "Localitatea", "Loc2");
    addField(g2, 1, 4, "Cod SIRUTA", "Siruta2");
    addField(g2, 2, 0, "Str.", "Strada2");
    addField(g2, 2, 2, "Nr.", "Nr2");
    addField(g2, 2, 4, "Bloc", "Bloc2");
    addField(g2, 3, 0, "Scara", "Scara2");
    addField(g2, 3, 2, "Etaj", "Etaj2");
    addField(g2, 3, 4, "Apart.", "Apart2");
    for (QGridLayout* g : {g1, g2}) {
        g->setColumnMinimumWidth(1, 190);
        g->setColumnMinimumWidth(3, 150);
        g->setColumnMinimumWidth(5, 150);
    }

    walkFields({Nume1,
                Init1,
                Prenume1,
                CNP1,
                Sex1,
                DataN1,
                Decedat,
                field("Strada1"),
                field("Nr1"),
                field("Bloc1"),
                field("Scara1"),
                field("Etaj1"),
                field("Apart1"),
                field("CodExpl1"),
                field("NUI1"),
                field("Jud2"),
                field("Loc2"),
                field("Siruta2"),
                field("Strada2"),
                field("Nr2"),
                field("Bloc2"),
                field("Scara2"),
                field("Etaj2"),
                field("Apart2")},
               true, Tab::AsMade);

    for (QLineEdit* e : {Nume1, Init1, Prenume1})
        connect(e, &QLineEdit::textChanged, this, &TModiIdentif::Nume1Change);
    connect(CNP1, &QLineEdit::textChanged, this, &TModiIdentif::CNP1Change);
    connect(qobject_cast<QComboBox*>(field("Loc2")), &QComboBox::editTextChanged, this,
            [this] { followLocality("Loc2", "Siruta2", false); });
    connect(saveButton(), &QPushButton::clicked, this, &TModiIdentif::MemoButClick);
}

void TModiIdentif::Nume1Change() {
    Nume2->setText(Nume1->text() + " " + Init1->text() + ". " + Prenume1->text());
}

void TModiIdentif::CNP1Change() {
    PersonFields::selectText(Sex1, CNP1->GetSex() == QLatin1String("feminin") ? "F" : "M");
    PersonFields::setDate(DataN1, CNP1->GetNascutLa());
}

void TModiIdentif::showPerson(const IdentificationInput& v) {
    Nume1->setText(v.nume);
    Init1->setText(v.init);
    Prenume1->setText(v.prenume);
    PersonFields::selectText(Sex1, v.sex);
    PersonFields::setDate(DataN1, v.datan);
    PersonFields::selectText(Decedat, v.decedat);
    Nume1Change();
}

bool TModiIdentif::edit(qint64 idid, int year) {
    m_result = false;
    IdentificationSetup setup;
    if (!Guarded(this, [&] { setup = Identification::load(m_db, idid, year); }) || !setup.found)
        return false;
    if (setup.values.tipra != 1 && setup.values.tipra != 2)
        return false;
    m_idid = idid;
    m_year = year;
    m_tipra = setup.values.tipra;
    showSetup(setup); // CNP1 is among the fields: sex and birth date follow it, then row 1's own values
    showPerson(setup.values);
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    Nume1->setFocus();
    exec();
    return m_result;
}

void TModiIdentif::MemoButClick() {
    IdentificationInput in;
    in.tipra = m_tipra;
    for (const QString& name : IdentificationInput::controls(m_tipra))
        in.set(name, fieldText(name));
    in.nume = Nume1->text();
    in.init = Init1->text();
    in.prenume = Prenume1->text();
    in.sex = Sex1->currentText();
    in.datan = PersonFields::dateOf(DataN1);
    in.decedat = Decedat->currentText();
    memorize(in);
}
