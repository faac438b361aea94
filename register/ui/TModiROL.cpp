#include "register/ui/TModiROL.h"

#include "app/ui/Present.h"

#include "app/AppState.h"
#include "app/MainRules.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"
#include "register/ui/TVolAdd.h"
#include "store/Schema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kNumberDigits = 6;

void selectText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text.trimmed()));
}

QStringList sortedAsText(QStringList items) {
    items.removeDuplicates();
    items.sort();
    return items;
}

} // namespace

TModiROL::TModiROL(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TModiROL"), QString(), parent), m_db(db) {
    ROLE = new QLineEdit(QStringLiteral("0"), this);
    ROLE->setObjectName(QStringLiteral("ROLE"));
    ROLE->setMaxLength(Schema::table("IDENTIFICARE").column("ROL")->width);
    ROLE->setValidator(new UpperCaseValidator(ROLE));
    ROLE->setFixedWidth(120);

    NumeL = new QLabel(QStringLiteral("Numele omului"), this);
    NumeL->setObjectName(QStringLiteral("NumeL"));
    QFont bold = NumeL->font();
    bold.setBold(true);
    NumeL->setFont(bold);
    NumeL->setMinimumWidth(300);
    NumeL->setTextFormat(Qt::PlainText);
    NumeL->setAlignment(Qt::AlignCenter);

    LocalitC = new QComboBox(this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    LocalitC->setMinimumWidth(220);
    TipRAC = new QComboBox(this);
    TipRAC->setObjectName(QStringLiteral("TipRAC"));
    TipRAC->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    VolumC = new QComboBox(this);
    VolumC->setObjectName(QStringLiteral("VolumC"));
    VolumC->setMinimumWidth(90);

    PozitiaE = new TNumericF(kNumberDigits, 0, this);
    PozitiaE->setObjectName(QStringLiteral("PozitiaE"));
    PagE = new TNumericF(kNumberDigits, 0, this);
    PagE->setObjectName(QStringLiteral("PagE"));
    for (TNumericF* e : {PozitiaE, PagE})
        e->setFixedWidth(90);

    Anulat = new QComboBox(this);
    Anulat->setObjectName(QStringLiteral("Anulat"));
    Anulat->addItems({QStringLiteral("NU"), QStringLiteral("DA")});

    addSpanning(NumeL);
    addRow(QStringLiteral("Numar ROL"), ROLE);
    addRow(QStringLiteral("Localitatea"), LocalitC, true);
    addRow(QStringLiteral("TIP"), TipRAC);
    addRow(QStringLiteral("Volumul"), VolumC);
    addRow(QStringLiteral("Pozitia"), PozitiaE);
    addRow(QStringLiteral("Pagina"), PagE);
    addRow(QStringLiteral("Pozitie anulata"), Anulat);
    walkFields({ROLE, LocalitC, TipRAC, VolumC, PozitiaE, PagE, Anulat});

    connect(saveButton(), &QPushButton::clicked, this, &TModiROL::MemoButClick);
}

void TModiROL::PrepareDialog(const QStringList& localities, const PositionDialogSetup& setup) {
    LocalitC->clear();
    LocalitC->addItems(sortedAsText(localities));
    VolumC->clear();
    VolumC->addItems(sortedAsText(setup.volumes));
    const PositionInput& v = setup.values;
    selectText(LocalitC, v.localit);
    selectText(TipRAC, v.tipra.isEmpty() ? QStringLiteral("1") : v.tipra);
    selectText(VolumC, v.volum);
    NumeL->setText(setup.name);
    ROLE->setText(v.rol.isEmpty() ? QStringLiteral("0") : v.rol);
    PozitiaE->setText(QString::number(v.poz));
    PagE->setText(QString::number(v.pag));
    Anulat->setCurrentIndex(v.anulat ? 1 : 0);
}

bool TModiROL::ShowPositionDialog(const QString& title, qint64 idid, bool adding, qint64 idvol) {
    m_result = false;
    m_busy = false;
    m_adding = adding;
    m_idid = adding ? 0 : idid;
    m_targetIdvol = idvol;
    m_checked = PositionCheck();
    setWindowTitle(title);
    // A new position goes to the volume shown; only a changed one may move elsewhere.
    for (QComboBox* c : {LocalitC, TipRAC, VolumC})
        c->setEnabled(!adding);
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    if (adding)
        PozitiaE->setFocus();
    else
        LocalitC->setFocus();
    exec();
    return m_result;
}

PositionInput TModiROL::values() const {
    PositionInput v;
    v.rol = ROLE->text();
    v.localit = LocalitC->currentText();
    v.tipra = TipRAC->currentText();
    v.volum = VolumC->currentText();
    v.poz = PozitiaE->intValue();
    v.pag = PagE->intValue();
    v.anulat = Anulat->currentText() == QLatin1String("DA");
    return v;
}

void TModiROL::MemoButClick() {
    if (m_busy)
        return; // the check of the click before is still asking
    if (const auto refusal = MainRules::roCheck(FormDialog::title()->text())) {
        Present(this, *refusal);
        return;
    }
    m_busy = true;
    const PositionCheck check = PositionRules::check(m_db, values(), m_idid, m_adding ? m_targetIdvol : 0, AskMesaj);
    // The fields show the values as they are kept.
    ROLE->setText(check.input.rol);
    PozitiaE->setText(QString::number(check.input.poz));
    PagE->setText(QString::number(check.input.pag));
    m_busy = false;
    if (!check.result.ok) {
        Present(this, check.result.message);
        return;
    }
    m_checked = check;
    m_targetIdvol = check.targetIdvol;
    m_result = true;
    accept();
}

CommandOutcome TModiROL::addPosition(const QStringList& localities, const QString& localit, const QString& tipra,
                                     const QString& volum, qint64 idvol, BusyBar* bar) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Adaugare pozitie")))
        return CommandOutcome::refused(*refusal);
    PositionDialogSetup setup = Positions::prepareAdd(m_db, localit, tipra, volum);
    if (!setup.refusal.ok)
        return CommandOutcome::refused(setup.refusal.message);
    setup.name.clear();
    PrepareDialog(localities, setup);
    if (!ShowPositionDialog(QStringLiteral("Adaugare pozitie"), 0, true, idvol))
        return CommandOutcome::declined();
    return Positions::addPosition(m_db, checked(), bar);
}

CommandOutcome TModiROL::changePosition(const QStringList& localities, qint64 idid, BusyBar* bar) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Modificare pozitie")))
        return CommandOutcome::refused(*refusal);
    const PositionDialogSetup setup = Positions::prepareChange(m_db, idid);
    if (!setup.refusal.ok)
        return CommandOutcome::refused(setup.refusal.message);
    PrepareDialog(localities, setup);
    if (!ShowPositionDialog(QStringLiteral("Modificare pozitie"), idid, false, 0))
        return CommandOutcome::declined();
    return Positions::changePosition(m_db, checked(), bar);
}
