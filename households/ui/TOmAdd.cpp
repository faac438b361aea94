#include "households/ui/TOmAdd.h"

#include "app/AppState.h"
#include "app/TextFormat.h"
#include "app/ui/Present.h"
#include "households/Kinship.h"
#include "households/Members.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TCNPEdit.h"
#include "households/ui/TNumericF.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TOmAdd::TOmAdd(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TOmAdd"), QStringLiteral("Componenta gospodariei"), parent), m_db(db) {
    title();

    NrRand = new TNumericF(2, 0, this);
    NrRand->setObjectName(MemberField::NrRand);
    NrRand->setFixedWidth(60);
    Nume = PersonFields::edit(MemberField::Nume, 32, true, this);
    Init = PersonFields::edit(MemberField::Init, 1, true, this);
    Init->setFixedWidth(40);
    Prenume = PersonFields::edit(MemberField::Prenume, 32, false, this);
    CNP = new TCNPEdit(this);
    CNP->setObjectName(MemberField::Cnp);
    CNP->setAcceptGol(false);
    CNP->setFixedWidth(140);
    Sex = PersonFields::list(MemberField::Sex, {"M", "F"}, false, this);
    DataN = PersonFields::birthDate(MemberField::DataN, this);
    Denum = PersonFields::list(MemberField::Denum, Kinship::Names(), false, this);
    Denum->setMaxVisibleItems(12);
    Decedat = PersonFields::list(MemberField::Decedat, {"NU", "DA"}, false, this);
    Mentiuni = new QPlainTextEdit(this);
    Mentiuni->setObjectName(MemberField::Mentiuni);
    Mentiuni->setFixedHeight(70);
    Mentiuni->setTabChangesFocus(true);

    addRow(QStringLiteral("Numar Rand"), NrRand);
    addRow(QStringLiteral("Nume"), Nume, true);
    addRow(QStringLiteral("Initiala"), Init);
    addRow(QStringLiteral("Prenume"), Prenume, true);
    addRow(QStringLiteral("CNP"), CNP);
    addRow(QStringLiteral("Sex"), Sex);
    addRow(QStringLiteral("Data nasterii"), DataN);
    addRow(QStringLiteral("Grad de rudenie"), Denum, true);
    addRow(QStringLiteral("Decedat"), Decedat);
    addRow(QStringLiteral("Mentiuni"), Mentiuni, true);
    grid()->setColumnMinimumWidth(1, 300);
    walkFields({NrRand, Nume, Init, Prenume, CNP, Sex, DataN, Denum, Decedat, Mentiuni});

    connect(CNP, &QLineEdit::textChanged, this, &TOmAdd::CNPChange);
    connect(Mentiuni, &QPlainTextEdit::textChanged, this, [this] {
        // The remarks column holds 240 characters; what goes beyond is not taken.
        const QString t = Mentiuni->toPlainText();
        if (t.size() > MentiuniLength) {
            Mentiuni->setPlainText(t.left(MentiuniLength));
            Mentiuni->moveCursor(QTextCursor::End);
        }
    });
    connect(saveButton(), &QPushButton::clicked, this, &TOmAdd::MemoButClick);
}

void TOmAdd::ClearFields() {
    Nume->clear();
    Init->clear();
    Prenume->clear();
    CNP->clear();
    Mentiuni->clear();
    PersonFields::selectText(Denum, Kinship::Spouse);
    PersonFields::selectText(Decedat, QStringLiteral("NU"));
    PersonFields::setDate(DataN, QDate());
}

void TOmAdd::CNPChange() {
    PersonFields::setDate(DataN, CNP->GetNascutLa());
    PersonFields::selectText(Sex, CNP->GetSex().contains(QLatin1String("fem")) ? "F" : "M");
}

void TOmAdd::setValues(const MemberInput& v) {
    ClearFields();
    NrRand->setText(v.nrRand);
    Nume->setText(v.nume);
    Init->setText(v.init);
    Prenume->setText(v.prenume);
    CNP->setText(v.cnp); // sex and birth date follow the code, then the row's own values win
    PersonFields::selectText(Sex, v.sex);
    PersonFields::setDate(DataN, v.datan);
    PersonFields::selectText(Denum, v.denum);
    PersonFields::selectText(Decedat, v.decedat);
    Mentiuni->setPlainText(v.mentiuni);
}

MemberInput TOmAdd::values() const {
    MemberInput v;
    v.nrRand = NrRand->text();
    v.nrRandEnabled = NrRand->isEnabled();
    v.nume = Nume->text();
    v.init = Init->text();
    v.prenume = Prenume->text();
    v.cnp = CNP->text();
    v.sex = Sex->currentText();
    v.datan = PersonFields::dateOf(DataN);
    v.denum = Denum->currentText();
    v.decedat = Decedat->currentText();
    v.mentiuni = TextFormat::MemoAsText(Mentiuni->toPlainText().split(QLatin1Char('\n')));
    return v;
}

bool TOmAdd::EditPerson(const QString& header, const MemberDialogSetup& setup) {
    m_result = false;
    m_state = setup.state;
    title()->setText(header);
    setValues(setup.values);
    NrRand->setEnabled(setup.state.row.trimmed() != QLatin1String("1"));
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    if (NrRand->isEnabled())
        NrRand->setFocus();
    else
        Nume->setFocus();
    exec();
    return m_result;
}

void TOmAdd::MemoButClick() {
    if (AppState::current().ReadOnlyMode)
        return;
    MemberInput input = values();
    RuleResult result;
    if (!Guarded(this, [&] { result = MemberRules::check(m_db, input, m_state, AskMesaj); }))
        return;
    // The fields show the texts as they are kept.
    Nume->setText(input.nume);
    Init->setText(input.init);
    Prenume->setText(input.prenume);
    PersonFields::selectText(Denum, input.denum);
    if (!result.ok) {
        Present(this, result.message);
        return;
    }
    m_result = true;
    accept();
}
