#include "households/ui/TModiIdentif2.h"

#include "app/AppState.h"
#include "app/ui/Present.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TCNPEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TModiIdentif2::TModiIdentif2(Database& db, QWidget* parent)
    : IdentificationDialog(db, QStringLiteral("TModiIdentif2"), parent) {
    QGridLayout* g3 = nullptr;
    Tip3P = panel("Tip3P", "UNITATI CU PERSONALITATE JURIDICA", g3);
    addField(g3, 0, 0, "Denumirea unitatii", "Nume3", 3);
    addField(g3, 1, 0, "Judetul", "Jud3");
    addField(g3, 1, 2, "Localitatea", "Loc3");
    addField(g3, 1, 4, "Cod SIRUTA", "Siruta3");
    addField(g3, 2, 0, "Str.", "Strada3");
    addField(g3, 2, 2, "Nr.", "Nr3");
    addField(g3, 2, 4, "Bloc", "Bloc3");
    addField(g3, 3, 0, "Scara", "Scara3");
    addField(g3, 3, 2, "Etaj", "Etaj3");
    addField(g3, 3, 4, "Apart.", "Apart3");

    QGridLayout* gr = nullptr;
    TipRP = panel("TipRP", "Reprezentantul legal al unitatii cu pers.juridica care are teren in proprietate", gr);
    auto person = [&](int row, int col, const char* caption, QWidget* w) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(w);
        gr->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
        gr->addWidget(w, row, col + 1);
    };
    NumeR = PersonFields::edit("NumeR", 32, true, this);
    InitR = PersonFields::edit("InitR", 1, true, this);
    InitR->setFixedWidth(36);
    PrenumeR = PersonFields::edit("PrenumeR", 32, false, this);
    CNPR = new TCNPEdit(this);
    CNPR->setObjectName("CNPR");
    CNPR->setAcceptGol(true);
    SexR = PersonFields::list("SexR", {"M", "F"}, false, this);
    SexR->setFixedWidth(70);
    DataNR = PersonFields::birthDate("DataNR", this);
    DataNR->setFixedWidth(130);
    DecedatR = PersonFields::list("DecedatR", {"NU", "DA"}, false, this);
    DecedatR->setFixedWidth(70);
    person(0, 0, "Nume", NumeR);
    person(0, 2, "Initiala", InitR);
    person(0, 4, "Prenume", PrenumeR);
    person(1, 0, "CNP", CNPR);
    person(1, 2, "Sex", SexR);
    person(1, 4, "Data nasterii", DataNR);
    person(2, 4, "Decedat", DecedatR);
    addField(gr, 2, 0, "Localitatea", "LocR");
    addField(gr, 2, 2, "Cod SIRUTA", "SirutaR");
    addField(gr, 3, 0, "Str.", "StradaR");
    addField(gr, 3, 2, "Nr.", "NrR");
    addField(gr, 3, 4, "Bloc", "BlocR");
    addField(gr, 4, 0, "Scara", "ScaraR");
    addField(gr, 4, 2, "Etaj", "EtajR");
    addField(gr, 4, 4, "Apart.", "ApartR");
    addField(gr, 5, 0, "Nr.unic de identificare ID: RO", "NUIR");
    addField(gr, 5, 2, "Cod unic de identificare. (CNP-CUI-CF)", "CUIR");

    QGridLayout* g4 = nullptr;
    Tip4P = panel("Tip4P", "Denumirea subunitatii", g4);
    addField(g4, 0, 0, "Denumirea", "Nume4", 3);
    addField(g4, 1, 0, "Judetul", "Jud4");
    addField(g4, 1, 2, "Sediul/Localitatea", "Loc4");
    addField(g4, 2, 0, "Str.", "Strada4");
    addField(g4, 2, 2, "Nr.", "Nr4");
    addField(g4, 2, 4, "Bloc", "Bloc4");
    addField(g4, 3, 0, "Scara", "Scara4");
    addField(g4, 3, 2, "Etaj", "Etaj4");
    addField(g4, 3, 4, "Apart.", "Apart4");
    addField(g4, 4, 0, "Codul exploatatiei", "CodExpl4");
    for (QGridLayout* g : {g3, gr, g4}) {
        g->setColumnMinimumWidth(1, 190);
        g->setColumnMinimumWidth(3, 150);
        g->setColumnMinimumWidth(5, 150);
    }

    QList<QWidget*> chain = {field("Nume3"),
                             field("Jud3"),
                             field("Loc3"),
                             field("Siruta3"),
                             field("Strada3"),
                             field("Nr3"),
                             field("Bloc3"),
                             field("Scara3"),
                             field("Etaj3"),
                             field("Apart3"),
                             NumeR,
                             InitR,
                             PrenumeR,
                             CNPR,
                             SexR,
                             DataNR,
                             DecedatR,
                             field("LocR"),
                             field("SirutaR"),
                             field("StradaR"),
                             field("NrR"),
                             field("BlocR"),
                             field("ScaraR"),
                             field("EtajR"),
                             field("ApartR"),
                             field("NUIR"),
                             field("CUIR")};
    for (const char* name :
         {"Nume4", "Jud4", "Loc4", "Strada4", "Nr4", "Bloc4", "Scara4", "Etaj4", "Apart4", "CodExpl4"})
        chain << field(name);
    walkFields(chain, true, Tab::AsMade);

    connect(CNPR, &QLineEdit::textChanged, this, &TModiIdentif2::CNPRChange);
    connect(qobject_cast<QComboBox*>(field("Loc3")), &QComboBox::editTextChanged, this,
            [this] { followLocality("Loc3", "Siruta3", true); });
    connect(qobject_cast<QLineEdit*>(field("LocR")), &QLineEdit::textChanged, this,
            [this] { followLocality("LocR", "SirutaR", false); });
    connect(saveButton(), &QPushButton::clicked, this, &TModiIdentif2::MemoButClick);
}

void TModiIdentif2::CNPRChange() {
    PersonFields::selectText(SexR, CNPR->GetSex() == QLatin1String("feminin") ? "F" : "M");
    PersonFields::setDate(DataNR, CNPR->GetNascutLa());
}

void TModiIdentif2::showPerson(const IdentificationInput& v) {
    NumeR->setText(v.nume);
    InitR->setText(v.init);
    PrenumeR->setText(v.prenume);
    PersonFields::selectText(SexR, v.sex);
    PersonFields::setDate(DataNR, v.datan);
    PersonFields::selectText(DecedatR, v.decedat);
}

bool TModiIdentif2::edit(qint64 idid, int year) {
    m_result = false;
    IdentificationSetup setup;
    if (!Guarded(this, [&] { setup = Identification::load(m_db, idid, year); }) || !setup.found)
        return false;
    if (setup.values.tipra != 3 && setup.values.tipra != 4)
        return false;
    m_idid = idid;
    m_year = year;
    m_tipra = setup.values.tipra;
    PersonFields::setDate(DataNR, QDate());
    showSetup(setup);
    CNPR->setText(setup.values.cnp); // sex and birth date follow the code, then row 1's own values
    showPerson(setup.values);
    Tip4P->setVisible(m_tipra == 4);
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    field("Nume3")->setFocus();
    exec();
    return m_result;
}

void TModiIdentif2::MemoButClick() {
    IdentificationInput in;
    in.tipra = m_tipra;
    for (const QString& name : IdentificationInput::controls(m_tipra))
        in.set(name, fieldText(name));
    in.nume = NumeR->text();
    in.init = InitR->text();
    in.prenume = PrenumeR->text();
    in.cnp = CNPR->text();
    in.sex = SexR->currentText();
    in.datan = PersonFields::dateOf(DataNR);
    in.decedat = DecedatR->currentText();
    memorize(in);
}
