#include "households/ui/TParcelaAdd.h"

#include "app/AppState.h"
#include "app/TextFormat.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "households/Parcels.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TNumericF.h"
#include "households/ui/TOmFind.h"
#include "households/ui/UpperCaseValidator.h"
#include "store/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kInside = QStringLiteral("INTRAVILAN");
const QString kOutside = QStringLiteral("EXTRAVILAN");
constexpr int kMentiuniLength = 240;

QComboBox* upperList(const QString& name, int maxLength, QWidget* parent) {
    QComboBox* c = PersonFields::list(name, {}, true, parent);
    c->lineEdit()->setMaxLength(maxLength);
    c->lineEdit()->setValidator(new UpperCaseValidator(c));
    return c;
}

QPlainTextEdit* memo(const QString& name, int height, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setFixedHeight(height);
    m->setTabChangesFocus(true);
    return m;
}

QLabel* caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TParcelaAdd::TParcelaAdd(Database& db, TOmFind* search, QWidget* parent)
    : FormDialog(QStringLiteral("TParcelaAdd"), QStringLiteral("Identificarea pe parcele"), parent), m_db(db),
      m_search(search) {
    title();

    Rand = new TNumericF(6, 0, this);
    Rand->setObjectName(ParcelField::Rand);
    Rand->setFixedWidth(80);
    Act = upperList(ParcelField::Act, 45, this);
    NrAct = PersonFields::edit(ParcelField::NrAct, 15, true, this);
    NrAct->setFixedWidth(140);
    DataElib = PersonFields::birthDate(ParcelField::DataElib, this);
    Titulari = memo(ParcelField::Titulari, 80, this);
    Mentiuni = memo(ParcelField::Mentiuni, 44, this);
    Tarla = upperList(ParcelField::Tarla, 32, this);
    NrTarla = PersonFields::edit(ParcelField::NrTarla, 16, true, this);
    NrParc = PersonFields::edit(ParcelField::NrParc, 32, true, this);
    Categ = PersonFields::list(ParcelField::Categ, Schema::LandCategoryNames(), false, this);
    Categ->setMaxVisibleItems(11);
    NrCad = PersonFields::edit(ParcelField::NrCad, 30, true, this);
    BlocF = PersonFields::edit(ParcelField::BlocF, 20, true, this);
    VecN = PersonFields::edit(ParcelField::VecN, 60, true, this);
    VecS = PersonFields::edit(ParcelField::VecS, 60, true, this);
    VecE = PersonFields::edit(ParcelField::VecE, 60, true, this);
    VecV = PersonFields::edit(ParcelField::VecV, 60, true, this);
    Incadrare = PersonFields::list(ParcelField::Incadrare, {kInside, kOutside}, false, this);
    Ha = new TNumericF(6, 4, this);
    Ha->setObjectName(ParcelField::Ha);
    Ari = new TNumericF(8, 2, this);
    Ari->setObjectName(ParcelField::Ari);
    mp = new TNumericF(10, 0, this);
    mp->setObjectName(ParcelField::Mp);
    for (TNumericF* e : {Ha, Ari, mp})
        e->setFixedWidth(110);

    Arendas = new QLabel(Parcels::NotLeased, this);
    Arendas->setObjectName(QStringLiteral("Arendas"));
    Arendas->setMinimumWidth(260);
    AlegeB = new QPushButton(QStringLiteral("Alege"), this);
    AlegeB->setObjectName(QStringLiteral("AlegeB"));
    AlegeB->setAutoDefault(false);
    StergeB = new QPushButton(QStringLiteral("Sterge"), this);
    StergeB->setObjectName(QStringLiteral("StergeB"));
    StergeB->setAutoDefault(false);

    Button1 = new QPushButton(QStringLiteral("&Goleste casutele"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    closeButton()->setAutoDefault(false);

    // The deed and its holders.
    auto* deed = new QGroupBox(QStringLiteral("Act doveditor"), this);
    auto* d = new QGridLayout(deed);
    d->addWidget(caption("Cod rand", Rand, this), 0, 0, Qt::AlignRight);
    d->addWidget(Rand, 0, 1, Qt::AlignLeft);
    d->addWidget(caption("Act doveditor", Act, this), 1, 0, Qt::AlignRight);
    d->addWidget(Act, 1, 1, 1, 3);
    d->addWidget(caption("Nr. act", NrAct, this), 2, 0, Qt::AlignRight);
    d->addWidget(NrAct, 2, 1, Qt::AlignLeft);
    d->addWidget(caption("Din data", DataElib, this), 2, 2, Qt::AlignRight);
    d->addWidget(DataElib, 2, 3, Qt::AlignLeft);
    d->addWidget(caption("Titulari", Titulari, this), 3, 0, Qt::AlignRight | Qt::AlignTop);
    d->addWidget(Titulari, 3, 1, 1, 3);
    auto* hint = new QLabel(QStringLiteral("- scrieti titularii pe randuri diferite"), this);
    hint->setStyleSheet(QStringLiteral("color: #606060;"));
    d->addWidget(hint, 4, 1, 1, 3);
    d->addWidget(caption("Adresa / mentiuni", Mentiuni, this), 5, 0, Qt::AlignRight | Qt::AlignTop);
    d->addWidget(Mentiuni, 5, 1, 1, 3);
    d->setColumnStretch(3, 1);

    // Where the parcel lies, its use and its neighbours.
    auto* place = new QGroupBox(QStringLiteral("Localizarea parcelei"), this);
    auto* p = new QGridLayout(place);
    p->addWidget(caption("Denumire tarla", Tarla, this), 0, 0, Qt::AlignRight);
    p->addWidget(Tarla, 0, 1, 1, 3);
    p->addWidget(caption("Numar tarla", NrTarla, this), 1, 0, Qt::AlignRight);
    p->addWidget(NrTarla, 1, 1);
    p->addWidget(caption("Numar parcela", NrParc, this), 1, 2, Qt::AlignRight);
    p->addWidget(NrParc, 1, 3);
    p->addWidget(caption("Numar cadastral", NrCad, this), 2, 0, Qt::AlignRight);
    p->addWidget(NrCad, 2, 1);
    p->addWidget(caption("Numar bloc fizic", BlocF, this), 2, 2, Qt::AlignRight);
    p->addWidget(BlocF, 2, 3);
    p->addWidget(caption("Categoria de folosinta", Categ, this), 3, 0, Qt::AlignRight);
    p->addWidget(Categ, 3, 1, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Vecinatati :"), this), 4, 0, Qt::AlignRight);
    p->addWidget(caption("Nord", VecN, this), 5, 0, Qt::AlignRight);
    p->addWidget(VecN, 5, 1);
    p->addWidget(caption("Sud", VecS, this), 5, 2, Qt::AlignRight);
    p->addWidget(VecS, 5, 3);
    p->addWidget(caption("Est", VecE, this), 6, 0, Qt::AlignRight);
    p->addWidget(VecE, 6, 1);
    p->addWidget(caption("Vest", VecV, this), 6, 2, Qt::AlignRight);
    p->addWidget(VecV, 6, 3);
    p->setColumnMinimumWidth(1, 200);
    p->setColumnMinimumWidth(3, 200);

    // The area and the lease.
    auto* area = new QGroupBox(QStringLiteral("Suprafata"), this);
    auto* a = new QGridLayout(area);
    a->addWidget(Incadrare, 1, 0);
    a->addWidget(new QLabel(QStringLiteral("- ha -"), this), 0, 1, Qt::AlignCenter);
    a->addWidget(new QLabel(QStringLiteral("- ari -"), this), 0, 2, Qt::AlignCenter);
    a->addWidget(new QLabel(QStringLiteral("- mp -"), this), 0, 3, Qt::AlignCenter);
    a->addWidget(Ha, 1, 1);
    a->addWidget(Ari, 1, 2);
    a->addWidget(mp, 1, 3);
    a->setColumnStretch(4, 1);
    auto* leaseRow = new QWidget(this);
    auto* lease = new QHBoxLayout(leaseRow);
    lease->setContentsMargins(0, 0, 0, 0);
    lease->addWidget(new QLabel(QStringLiteral("Arendat lui :"), this));
    lease->addWidget(Arendas, 1);
    lease->addWidget(AlegeB);
    lease->addWidget(StergeB);

    addButtonLeft(Button1);
    for (QWidget* block :
         {static_cast<QWidget*>(deed), static_cast<QWidget*>(place), static_cast<QWidget*>(area), leaseRow})
        addBelow(block);

    // Enter walks the fields; in the holders' box it starts the next holder, Tab leaves it.
    new EnterChain(this, {Act, NrAct, DataElib, Titulari});
    walkFields(
        {Mentiuni, Tarla, NrTarla, NrParc, NrCad, BlocF, Categ, VecN, VecS, VecE, VecV, Incadrare, Ha, Ari, mp, Rand});
    // Tab goes down the dialog as it is laid out, the lessee's buttons and "&Goleste casutele"
    // included.
    const QList<QWidget*> tabs = {Rand,    Act,          NrAct,     DataElib,     Titulari, Mentiuni, Tarla,
                                  NrTarla, NrParc,       Categ,     NrCad,        BlocF,    VecN,     VecS,
                                  VecE,    VecV,         Incadrare, Ha,           Ari,      mp,       AlegeB,
                                  StergeB, saveButton(), Button1,   closeButton()};
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));

    connect(Mentiuni, &QPlainTextEdit::textChanged, this, [this] {
        // The remarks column holds 240 characters; what goes beyond is not taken.
        const QString t = Mentiuni->toPlainText();
        if (t.size() > kMentiuniLength) {
            Mentiuni->setPlainText(t.left(kMentiuniLength));
            Mentiuni->moveCursor(QTextCursor::End);
        }
    });
    connect(AlegeB, &QPushButton::clicked, this, &TParcelaAdd::AlegeArendas);
    connect(StergeB, &QPushButton::clicked, this, &TParcelaAdd::StergeArendas);
    connect(saveButton(), &QPushButton::clicked, this, &TParcelaAdd::MemoButClick);
    connect(Button1, &QPushButton::clicked, this, &TParcelaAdd::ClearAll);
}

void TParcelaAdd::FillLists() {
    Guarded(this, [&] {
        const QString act = Act->currentText();
        const QString tarla = Tarla->currentText();
        Act->clear();
        Act->addItems(Parcels::distinctActs(m_db));
        Act->setEditText(act);
        Tarla->clear();
        Tarla->addItems(Parcels::distinctTarlas(m_db));
        Tarla->setEditText(tarla);
    });
    Categ->setCurrentIndex(0);
}

void TParcelaAdd::ClearAll() {
    Act->setEditText(QString());
    NrAct->clear();
    Titulari->clear();
    Mentiuni->clear();
    Tarla->setEditText(QString());
    NrTarla->clear();
    for (QLineEdit* e : {VecN, VecS, VecE, VecV})
        e->clear();
    PersonFields::setDate(DataElib, QDate());
    ClearParcelFields();
}

void TParcelaAdd::ClearParcelFields() {
    Rand->setText(QStringLiteral("1"));
    NrParc->clear();
    NrCad->clear();
    BlocF->clear();
    Ha->setText(QStringLiteral("0"));
    Ari->setText(QStringLiteral("0"));
    mp->setText(QStringLiteral("0"));
    StergeArendas();
}

void TParcelaAdd::setLessee(qint64 idid, const QString& name) {
    m_lessee = idid;
    Arendas->setText(idid >= 0 ? name : Parcels::NotLeased);
}

void TParcelaAdd::StergeArendas() {
    setLessee(-1, {});
}

void TParcelaAdd::AlegeArendas() {
    if (!m_search)
        return;
    const std::optional<qint64> chosen = m_search->pickHousehold(m_state.year);
    if (!chosen)
        return;
    if (*chosen == m_state.idid) {
        Present(this, UserMessage::box(MessageKind::Error, "Alegere Arendas",
                                       "Nu puteti alege Arendasul tot persoana care arendeaza!"));
        return;
    }
    const auto& person = m_search->chosen();
    setLessee(*chosen, person ? person->numep : QString());
}

void TParcelaAdd::setValues(const ParcelInput& v, const QString& lesseeName) {
    Rand->setText(v.rand);
    Act->setEditText(v.act);
    NrAct->setText(v.nrAct);
    PersonFields::setDate(DataElib, v.dataElib);
    Titulari->setPlainText(v.titulari.join(QLatin1Char('\n')));
    Mentiuni->setPlainText(v.mentiuni);
    Tarla->setEditText(v.tarla);
    NrTarla->setText(v.nrTarla);
    NrParc->setText(v.nrParc);
    Categ->setCurrentIndex(std::clamp(v.categ, 1, static_cast<int>(Categ->count())) - 1);
    NrCad->setText(v.nrCad);
    BlocF->setText(v.blocF);
    VecN->setText(v.vecN);
    VecS->setText(v.vecS);
    VecE->setText(v.vecE);
    VecV->setText(v.vecV);
    Incadrare->setCurrentText(v.intravilan ? kInside : kOutside);
    Ha->setText(QString::number(v.ha, 'f', 0));
    Ari->setText(QString::number(v.ari, 'f', 0));
    mp->setText(QString::number(v.mp));
    setLessee(v.lessee, lesseeName);
}

ParcelInput TParcelaAdd::values() const {
    ParcelInput v;
    v.rand = Rand->text();
    v.act = Act->currentText();
    v.nrAct = NrAct->text();
    v.dataElib = PersonFields::dateOf(DataElib);
    v.titulari = Titulari->toPlainText().split(QLatin1Char('\n'));
    v.mentiuni = TextFormat::MemoAsText(Mentiuni->toPlainText().split(QLatin1Char('\n')));
    v.tarla = Tarla->currentText();
    v.nrTarla = NrTarla->text();
    v.nrParc = NrParc->text();
    v.categ = Categ->currentIndex() + 1;
    v.nrCad = NrCad->text();
    v.blocF = BlocF->text();
    v.vecN = VecN->text();
    v.vecS = VecS->text();
    v.vecE = VecE->text();
    v.vecV = VecV->text();
    v.intravilan = Incadrare->currentText() == kInside;
    v.ha = Ha->Value();
    v.ari = Ari->Value();
    v.mp = mp->intValue();
    v.lessee = m_lessee;
    return v;
}

bool TParcelaAdd::AddParcel(const ParcelDialogSetup& setup) {
    if (m_lastIdid != setup.state.idid) {
        FillLists();
        ClearAll();
        Titulari->setPlainText(setup.values.titulari.join(QLatin1Char('\n')));
    }
    ClearParcelFields();
    Rand->setText(setup.values.rand);
    return run(setup);
}

bool TParcelaAdd::EditParcel(const ParcelDialogSetup& setup) {
    FillLists();
    setValues(setup.values, setup.lesseeName);
    return run(setup);
}

bool TParcelaAdd::run(const ParcelDialogSetup& setup) {
    m_result = false;
    m_state = setup.state;
    m_lastIdid = setup.state.idid;
    title()->setText(setup.state.adding ? QStringLiteral("Adaugare parcela") : QStringLiteral("Modificare parcela"));
    saveButton()->setVisible(!AppState::current().ReadOnlyMode);
    Act->setFocus();
    exec();
    return m_result;
}

void TParcelaAdd::MemoButClick() {
    if (AppState::current().ReadOnlyMode)
        return;
    ParcelInput input = values();
    const RuleResult result = ParcelRules::check(input, m_state);
    // The fields show the texts as they are kept, so the next parcel starts from them.
    Titulari->setPlainText(input.titulari.join(QLatin1Char('\n')));
    Act->setEditText(input.act);
    Tarla->setEditText(input.tarla);
    NrTarla->setText(input.nrTarla);
    VecN->setText(input.vecN);
    VecS->setText(input.vecS);
    VecE->setText(input.vecE);
    VecV->setText(input.vecV);
    if (!result.ok) {
        Present(this, result.message);
        return;
    }
    m_accepted = input;
    m_result = true;
    accept();
}
