#include "documents/ui/TAdeverintaF.h"

#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
#include "documents/ui/TDefAdev.h"
#include "documents/ui/TEliberate.h"
#include "documents/ui/TVenituriF.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox* personList(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(80);
    return c;
}

QDateEdit* datePicker(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The memo keeps at most this many characters, as the field it stands for.
constexpr int kMentionsMost = 250;

} // namespace

TAdeverintaF::TAdeverintaF(Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("TAdeverintaF"));
    setWindowTitle(QStringLiteral("Adeverinte"));

    TipAdev = new QComboBox(this);
    TipAdev->setObjectName(QStringLiteral("TipAdev"));
    AddModelBut = button("AddModelBut", "&Adauga Model Nou", this);
    Button2 = button("Button2", "&Sterge Modelul", this);
    Button3 = button("Button3", "&Aranjare Model", this);
    BitBtn1 = button("BitBtn1", "A&jutor", this);
    BitBtn1->setToolTip(QStringLiteral("Explicatii si imbunatatiri ale modelului de adeverinta."));
    NrAdev = new TNumericF(10, 0, this);
    NrAdev->setObjectName(QStringLiteral("NrAdev"));
    DataAdev = datePicker("DataAdev", this);
    Button1 = button("Button1", "&Tarife Venituri anuale", this);
    NrChit = new TNumericF(10, 0, this);
    NrChit->setObjectName(QStringLiteral("NrChit"));
    DataChit = datePicker("DataChit", this);
    Titular = personList("Titular", this);
    Titular2 = personList("Titular2", this);
    Calitate = personList("Calitate", this);
    AlteMentiuni = new QPlainTextEdit(this);
    AlteMentiuni->setObjectName(QStringLiteral("AlteMentiuni"));
    AlteMentiuni->setTabChangesFocus(true);
    AlteMentiuni->setMaximumHeight(70);
    connect(AlteMentiuni, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = AlteMentiuni->toPlainText();
        if (text.size() > kMentionsMost) {
            AlteMentiuni->setPlainText(text.left(kMentionsMost));
            AlteMentiuni->moveCursor(QTextCursor::End);
        }
    });
    Serveste = new QLineEdit(this);
    Serveste->setObjectName(QStringLiteral("Serveste"));
    Serveste->setMaxLength(50);
    Intocmit = new QLineEdit(this);
    Intocmit->setObjectName(QStringLiteral("Intocmit"));
    ListButon = button("ListButon", "&Listeaza", this);
    ListButon->setDefault(true);
    EliberateBut = button("EliberateBut", "Adeverinte &eliberate", this);
    CloseBut = button("CloseBut", "&Inchide", this);

    auto* grid = new QGridLayout;
    int row = 0;
    const auto add = [&](const char* caption, QWidget* control, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(control, row, 1, 1, extra ? 1 : 2);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    add("Denumire Adeverinta", TipAdev, AddModelBut);
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(Button2);
    typeButtons->addWidget(Button3);
    typeButtons->addWidget(BitBtn1);
    typeButtons->addStretch();
    grid->addLayout(typeButtons, row++, 1, 1, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(NrAdev);
    number->addWidget(new QLabel(QStringLiteral("din data"), this));
    number->addWidget(DataAdev);
    number->addStretch();
    number->addWidget(Button1);
    grid->addWidget(new QLabel(QStringLiteral("Numarul"), this), row, 0);
    grid->addLayout(number, row++, 1, 1, 2);
    auto* receipt = new QHBoxLayout;
    receipt->addWidget(NrChit);
    receipt->addWidget(new QLabel(QStringLiteral("din data"), this));
    receipt->addWidget(DataChit);
    receipt->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("achitata cu Chitanta Nr."), this), row, 0);
    grid->addLayout(receipt, row++, 1, 1, 2);
    add("Titularul adeverintei", Titular);
    add("si", Titular2);
    add("in calitate de", Calitate);
    add("Alte Mentiuni", AlteMentiuni);
    add("Prezenta serveste la", Serveste);
    add("Intocmit", Intocmit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EliberateBut);
    buttons->addStretch();
    buttons->addWidget(ListButon);
    buttons->addWidget(CloseBut);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    new EnterChain(this, {TipAdev, NrAdev, DataAdev, NrChit, DataChit, Titular, Titular2, Calitate, Serveste, Intocmit,
                          ListButon});

    m_define = new TDefAdev(this);
    m_rates = new TVenituriF(this);
    m_list = new TEliberate(this);

    connect(TipAdev, &QComboBox::currentIndexChanged, this, &TAdeverintaF::TipAdevChange);
    connect(AddModelBut, &QPushButton::clicked, this, &TAdeverintaF::AddModelButClick);
    connect(Button2, &QPushButton::clicked, this, &TAdeverintaF::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAdeverintaF::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TAdeverintaF::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, m_rates, &TVenituriF::EditRates);
    connect(ListButon, &QPushButton::clicked, this, &TAdeverintaF::ListButonClick);
    connect(EliberateBut, &QPushButton::clicked, this, [this] { m_list->showYear(m_year); });
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdeverintaF::ShowCertificates(qint64 idid, int year) {
    LoadCertificateWindow(idid, year);
    exec();
    finish();
}

void TAdeverintaF::LoadCertificateWindow(qint64 idid, int year) {
    m_idid = idid;
    m_year = year;
    m_issued = false;
    TipAdev->setFocus();
    m_rates->LoadRates();
    Guarded(this, [&] {
        fillTypes();
        Calitate->clear();
        Calitate->addItems(CertificateIssue::capacities(m_db));
        Calitate->setCurrentIndex(-1);
        // The number is taken as the window opens: closing it without issuing skips that number.
        NrAdev->setText(QString::number(CertificateIssue::takeNumber()));
        m_holders = CertificateIssue::holders(m_db, idid, year);
        Intocmit->setText(SettingsKeys::RAIntocmit.read());
    });
    DataAdev->setDate(QDate::currentDate());
    DataChit->setDate(QDate::currentDate());
    NrChit->clear();
    for (QComboBox* c : {Titular, Titular2}) {
        c->clear();
        c->addItems(m_holders);
    }
    Titular->setCurrentIndex(m_holders.isEmpty() ? -1 : 0);
    Titular2->setCurrentIndex(-1);
    Titular2->setEditText(QString());
    TipAdevChange();
}

void TAdeverintaF::finish() {
    Guarded(this, [&] { CertificateIssue::closed(m_issued, NrAdev->intValue(), Intocmit->text()); });
}

void TAdeverintaF::fillTypes(const QString& select) {
    const QSignalBlocker quiet(TipAdev);
    TipAdev->clear();
    for (const CertificateTypes::Type& t : CertificateTypes::all(m_db))
        TipAdev->addItem(t.name);
    TipAdev->setCurrentIndex(select.isEmpty() ? (TipAdev->count() > 0 ? 0 : -1) : TipAdev->findText(select));
}

void TAdeverintaF::TipAdevChange() {
    QString purpose;
    Guarded(this, [&] {
        if (const auto type = CertificateTypes::find(m_db, TipAdev->currentText()))
            purpose = type->purpose;
    });
    Serveste->setText(purpose);
    AlteMentiuni->clear();
}

void TAdeverintaF::AddModelButClick() {
    QStringList names;
    for (int i = 0; i < TipAdev->count(); ++i)
        names << TipAdev->itemText(i);
    const auto definition = m_define->DefineCertificate(names);
    if (!definition)
        return;
    CommandOutcome outcome;
    if (!Guarded(this, [&] { outcome = CertificateTypes::define(m_db, *definition); }))
        return;
    if (!outcome.done) {
        Present(this, outcome.message);
        return;
    }
    Guarded(this, [&] { fillTypes(definition->name); });
    TipAdevChange();
    ShowWarningHint(outcome.message.text, Button3);
}

void TAdeverintaF::Button2Click() {
    if (TipAdev->count() == 0) {
        ShowProblemHint(QStringLiteral("Nu mai aveti ce sterge!"), TipAdev);
        return;
    }
    CommandOutcome outcome;
    if (!Guarded(this, [&] { outcome = CertificateTypes::remove(m_db, TipAdev->currentText(), &AskMesaj); }))
        return;
    if (!outcome.done) {
        Present(this, outcome.message);
        return;
    }
    Guarded(this, [&] { fillTypes(); });
    TipAdevChange();
}

void TAdeverintaF::Button3Click() {
    if (TipAdev->count() == 0) {
        ShowProblemHint(QStringLiteral("Nu aveti niciun model definit!"), TipAdev);
        return;
    }
    std::optional<CertificateTypes::Type> type;
    Guarded(this, [&] { type = CertificateTypes::find(m_db, TipAdev->currentText()); });
    if (!type)
        return;
    const QString model = CertificateTypes::modelPath(type->id);
    if (!QFileInfo::exists(model)) {
        Present(this, UserMessage::box(MessageKind::Error, QStringLiteral("Aranjare Model"),
                                       QStringLiteral("Fisierul %1 nu exista!").arg(QDir::toNativeSeparators(model))));
        return;
    }
    Platform::ShellOpen(model);
}

void TAdeverintaF::BitBtn1Click() {
    const QString help = CertificateTypes::writeHelp();
    if (help.isEmpty()) {
        ShowProblemHint(QStringLiteral("Nu pot scrie in Windows\\Temp !!"), BitBtn1);
        return;
    }
    Platform::ShellOpen(help);
}

void TAdeverintaF::ListButonClick() {
    CertificateRequest r;
    r.idid = m_idid;
    r.year = m_year;
    r.type = TipAdev->currentText();
    r.number = NrAdev->intValue();
    r.date = DataAdev->date();
    r.receipt = NrChit->intValue();
    r.receiptDate = DataChit->date();
    r.holder = Titular->currentText();
    r.holder2 = Titular2->currentText();
    r.capacity = Calitate->currentText();
    r.otherMentions = AlteMentiuni->toPlainText().split(QLatin1Char('\n'));
    r.purpose = Serveste->text();
    r.draftedBy = Intocmit->text();
    r.rates = m_rates->rates();
    r.holders = m_holders;
    const auto refused = CertificateIssue::check(r);
    // What the checks cleaned is shown as it will be printed.
    Titular->setEditText(r.holder);
    Titular2->setEditText(r.holder2);
    if (r.holder2.isEmpty())
        Calitate->setEditText(QString());
    if (refused) {
        Present(this, *refused);
        return;
    }
    std::optional<CertificateTypes::Type> type;
    if (!Guarded(this, [&] { type = CertificateTypes::find(m_db, r.type); }) || !type)
        return;
    r.model = CertificateTypes::modelPath(type->id);
    CommandOutcome outcome;
    TContor::showStage(QStringLiteral("Caut datele..."), 0, 20);
    const bool ran = Guarded(this, [&] {
        outcome = CertificateIssue::issue(
            m_db, r, [](int done, int total) { TContor::showStage(QStringLiteral("Caut datele..."), done, total); });
    });
    HideProgress();
    if (!ran)
        return;
    if (!outcome.done) {
        Present(this, outcome.message);
        return;
    }
    m_issued = true;
    Platform::ShellOpen(CertificateIssue::workingCopy(outcome.file));
}
