#include "register/ui/TVolAdd.h"

#include "app/ui/Present.h"

#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kLocalityLength = 40;
constexpr int kSirutaLength = 8;
constexpr int kNumberDigits = 6;

QComboBox* editableList(int maxLength, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    c->lineEdit()->setValidator(new UpperCaseValidator(c));
    // The typed text stays as typed; the list only offers.
    c->setCompleter(nullptr);
    return c;
}

} // namespace

TVolAdd::TVolAdd(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TVolAdd"), QStringLiteral("Volume"), parent), m_db(db) {
    title()->setText(QStringLiteral("Adaugare Volum"));

    LocalitC = editableList(kLocalityLength, this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    LocalitC->setMinimumWidth(260);
    TipRAC = new QComboBox(this);
    TipRAC->setObjectName(QStringLiteral("TipRAC"));
    TipRAC->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    SirutaC = editableList(kSirutaLength, this);
    SirutaC->setObjectName(QStringLiteral("SirutaC"));
    SirutaC->setMinimumWidth(110);

    VolumE = new TNumericF(kNumberDigits, 0, this);
    VolumE->setObjectName(QStringLiteral("VolumE"));
    NrFileE = new TNumericF(kNumberDigits, 0, this);
    NrFileE->setObjectName(QStringLiteral("NrFileE"));
    PozStartE = new TNumericF(kNumberDigits, 0, this);
    PozStartE->setObjectName(QStringLiteral("PozStartE"));
    for (TNumericF* e : {VolumE, NrFileE, PozStartE})
        e->setFixedWidth(90);

    RenumPanel = new QWidget(this);
    RenumPanel->setObjectName(QStringLiteral("RenumPanel"));
    RenumC = new QCheckBox(QStringLiteral("Renumeroteaza Volumul"), RenumPanel);
    RenumC->setObjectName(QStringLiteral("RenumC"));
    auto* renumRow = new QHBoxLayout(RenumPanel);
    renumRow->setContentsMargins(0, 0, 0, 0);
    renumRow->addWidget(RenumC);

    addRow(QStringLiteral("Localitatea"), LocalitC, true);
    addRow(QStringLiteral("TIP"), TipRAC);
    addRow(QStringLiteral("Cod SIRUTA"), SirutaC);
    addRow(QStringLiteral("Volumul"), VolumE);
    addRow(QStringLiteral("Numar pozitii fizice"), NrFileE);
    addRow(QStringLiteral("Numarul primei pozitii"), PozStartE);
    addUnder(RenumPanel);
    walkFields({LocalitC, TipRAC, SirutaC, VolumE, NrFileE, PozStartE, RenumC});

    connect(LocalitC, &QComboBox::editTextChanged, this, &TVolAdd::LocalitCChange);
    connect(saveButton(), &QPushButton::clicked, this, &TVolAdd::MemoButClick);
}

void TVolAdd::FillLocalities(const VolumeDialogSetup& setup) {
    LocalitC->clear();
    SirutaC->clear();
    for (const LocalitySiruta& l : setup.localities) {
        LocalitC->addItem(l.localit);
        SirutaC->addItem(l.siruta);
    }
    const VolumeInput& v = setup.values;
    LocalitC->setEditText(v.localit); // the code follows the locality
    SirutaC->setEditText(v.siruta);
    const int type = TipRAC->findText(QString::number(v.tipra));
    TipRAC->setCurrentIndex(type >= 0 ? type : 0);
    VolumE->setText(QString::number(v.volum));
    NrFileE->setText(QString::number(v.nrfile));
    PozStartE->setText(QString::number(v.pozstart));
    RenumC->setChecked(false);
}

void TVolAdd::LocalitCChange(const QString& text) {
    // A locality the list does not know has no code yet.
    const int index = LocalitC->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        SirutaC->setCurrentIndex(index);
    else
        SirutaC->setEditText(QString());
}

bool TVolAdd::ShowVolumeDialog(const QString& title, qint64 idvol) {
    m_result = false;
    m_busy = false;
    m_idvol = idvol > 0 ? idvol : 0;
    FormDialog::title()->setText(title);
    RenumPanel->setVisible(m_idvol > 0);
    // Nothing is saved in read-only work.
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    LocalitC->setFocus();
    LocalitC->lineEdit()->selectAll();
    exec();
    return m_result;
}

VolumeInput TVolAdd::values() const {
    if (m_result)
        return m_saved;
    VolumeInput v;
    v.localit = LocalitC->currentText();
    v.tipra = TipRAC->currentText().toLongLong();
    v.siruta = SirutaC->currentText();
    v.volum = VolumE->intValue();
    v.nrfile = NrFileE->intValue();
    v.pozstart = PozStartE->intValue();
    v.renumber = m_idvol > 0 && RenumC->isChecked();
    return v;
}

void TVolAdd::MemoButClick() {
    if (m_busy)
        return; // the check of the click before is still asking
    if (const auto refusal = MainRules::roCheck(FormDialog::title()->text())) {
        Present(this, *refusal);
        return;
    }
    m_busy = true;
    VolumeInput input = values();
    const RuleResult result = VolumeRules::check(m_db, input, m_idvol, AskMesaj);
    // The fields show the texts as they are kept.
    LocalitC->setEditText(input.localit);
    SirutaC->setEditText(input.siruta);
    m_busy = false;
    if (!result.ok) {
        Present(this, result.message);
        return;
    }
    m_saved = input;
    m_result = true;
    accept();
}

CommandOutcome TVolAdd::addVolume(BusyBar* bar) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Adaugare volum")))
        return CommandOutcome::refused(*refusal);
    FillLocalities(Volumes::prepareAdd(m_db));
    if (!ShowVolumeDialog(QStringLiteral("Adaugare volum nou"), 0))
        return CommandOutcome::declined();
    return Volumes::addVolume(m_db, values(), bar);
}

CommandOutcome TVolAdd::changeVolume(qint64 idvol, BusyBar* bar) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Modificare volum")))
        return CommandOutcome::refused(*refusal);
    const VolumeDialogSetup setup = Volumes::prepareChange(m_db, idvol);
    if (!setup.refusal.ok)
        return CommandOutcome::refused(setup.refusal.message);
    FillLocalities(setup);
    if (!ShowVolumeDialog(QStringLiteral("Modificare Volum"), idvol))
        return CommandOutcome::declined();
    return Volumes::changeVolume(m_db, idvol, values(), bar);
}
