#include "households/ui/TOmFind.h"

#include "app/ui/Present.h"
#include "households/PersonSearch.h"
#include "households/PersonSearchModel.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TCNPEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TOmFind::TOmFind(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TOmFind"), QStringLiteral("Cautare"), parent), m_db(db) {
    setButtonTexts(QStringLiteral("&Am ales"), QStringLiteral("&Inchide"));
    setResizable();
    resize(1160, 660);
    title()->setText(QStringLiteral("Cautare pozitie dupa membri"));

    NumeP = PersonFields::edit("NumeP", 70, true, this);
    CNP = new TCNPEdit(this);
    CNP->setObjectName("CNP");
    CNP->setAcceptGol(true);
    NumeG = PersonFields::edit("NumeG", 70, true, this);
    Strada = PersonFields::edit("Strada", 32, true, this);
    Nr = PersonFields::edit("Nr", 32, true, this);
    LocDom = PersonFields::list("LocDom", {}, false, this);
    LocDom->setMinimumWidth(180);
    DoarCapi = new QCheckBox(QStringLiteral("Afiseaza numai capii de gospodarie"), this);
    DoarCapi->setObjectName("DoarCapi");
    SiDecedati = new QCheckBox(QStringLiteral("Afiseaza si persoanele decedate"), this);
    SiDecedati->setObjectName("SiDecedati");
    LiniiAfisate = new QLabel(QStringLiteral("0"), this);
    LiniiAfisate->setObjectName("LiniiAfisate");

    m_persons = new PersonSearchModel(this);
    m_filter = new PersonFilterModel(this);
    m_filter->setSourcePersons(m_persons);
    SMDBGrid3 = new QTableView(this);
    SMDBGrid3->setObjectName("SMDBGrid3");
    SMDBGrid3->setModel(m_filter);
    SMDBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    SMDBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    SMDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid3->verticalHeader()->hide();
    SMDBGrid3->verticalHeader()->setDefaultSectionSize(20);
    SMDBGrid3->horizontalHeader()->setSectionsClickable(true);
    SMDBGrid3->horizontalHeader()->setSortIndicatorShown(true);
    SMDBGrid3->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    const int widths[] = {300, 210, 110, 35, 50, 55, 60, 110, 170, 260};
    for (int c = 0; c < PersonSearchModel::ColumnCount; ++c)
        SMDBGrid3->setColumnWidth(c, widths[c]);

    // A list the clerk moves in with the keys: Enter chooses, it does not press a button.
    saveButton()->setAutoDefault(false);
    closeButton()->setAutoDefault(false);

    QGridLayout* fields = grid();
    auto add = [&](int row, int col, const char* caption, QWidget* w) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(w);
        fields->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(w, row, col + 1);
    };
    add(0, 0, "Nume si prenume membru", NumeP);
    add(0, 2, "C.N.P.", CNP);
    add(0, 4, "Cap gosp. / Societatea", NumeG);
    add(1, 0, "Strada", Strada);
    add(1, 2, "Numarul", Nr);
    add(1, 4, "Localitatea de domiciliu", LocDom);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 2);

    auto* shown = new QWidget(this);
    auto* bottom = new QHBoxLayout(shown);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(DoarCapi);
    bottom->addWidget(SiDecedati);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total afisati :"), this));
    bottom->addWidget(LiniiAfisate);
    addBelow(SMDBGrid3, 1);
    addBelow(shown);

    // Enter on the last field chooses, as in the list; Tab goes on through the check boxes and
    // the list before the buttons.
    walkFields({NumeP, CNP, NumeG, Strada, Nr, LocDom}, true);
    const QList<QWidget*> tabs = {LocDom, DoarCapi, SiDecedati, SMDBGrid3, saveButton(), closeButton()};
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));
    LocDom->installEventFilter(this);
    SMDBGrid3->installEventFilter(this);

    for (QLineEdit* e : {NumeP, static_cast<QLineEdit*>(CNP), NumeG, Strada, Nr})
        connect(e, &QLineEdit::textChanged, this, &TOmFind::FiltruRapid);
    connect(LocDom, &QComboBox::currentIndexChanged, this, &TOmFind::FiltruRapid);
    connect(DoarCapi, &QCheckBox::toggled, this, &TOmFind::FiltruRapid);
    connect(SiDecedati, &QCheckBox::toggled, this, &TOmFind::FiltruRapid);
    connect(SMDBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QModelIndex current = SMDBGrid3->currentIndex();
        const int selected = current.isValid() ? m_filter->sourceRowAt(current.row()) : -1;
        m_filter->sort(column, Qt::AscendingOrder);
        SMDBGrid3->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
        reselect(selected);
    });
    connect(SMDBGrid3, &QTableView::doubleClicked, this, &TOmFind::MemoButClick);
    connect(saveButton(), &QPushButton::clicked, this, &TOmFind::MemoButClick);
}

TOmFind* TOmFind::of(Database& db, QWidget* window) {
    QWidget* top = window ? window->window() : nullptr;
    if (top)
        if (auto* found = top->findChild<TOmFind*>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    return new TOmFind(db, top);
}

std::optional<qint64> TOmFind::pick(int year) {
    m_chosen.reset();
    QList<PersonEntry> persons;
    if (!Guarded(this, [&] { persons = PersonSearch::load(m_db, year); }))
        return std::nullopt;
    m_filtering = true;
    LocDom->clear();
    LocDom->addItems(PersonSearch::domicileLocalities(persons));
    LocDom->setCurrentIndex(0);
    SMDBGrid3->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_persons->setPersons(std::move(persons)); // shown in its own order, by name
    m_filtering = false;
    FiltruRapid();
    reselect(-1);
    NumeP->setFocus();
    NumeP->selectAll();
    exec();
    if (!m_chosen)
        return std::nullopt;
    return m_chosen->idid;
}

std::optional<qint64> TOmFind::pickHousehold(int year) {
    DoarCapi->setChecked(true);
    SiDecedati->setChecked(true);
    return pick(year);
}

void TOmFind::FiltruRapid() {
    if (m_filtering)
        return;
    m_filtering = true;
    const QModelIndex current = SMDBGrid3->currentIndex();
    const int selected = current.isValid() ? m_filter->sourceRowAt(current.row()) : -1;

    PersonFilter f;
    f.numeP = NumeP->text().trimmed();
    f.cnp = CNP->text().trimmed();
    f.numeG = NumeG->text().trimmed();
    f.strada = Strada->text().trimmed();
    f.nr = Nr->text().trimmed();
    f.locDom = LocDom->currentIndex() > 0 ? LocDom->currentText() : QString();
    f.onlyHeads = DoarCapi->isChecked();
    f.withDeceased = SiDecedati->isChecked();
    m_filter->setFilter(f);
    reselect(selected);
    m_filtering = false;
}

void TOmFind::reselect(int sourceRow) {
    const int row = std::max(0, m_filter->rowOfSource(sourceRow));
    if (m_filter->rowCount() > 0) {
        SMDBGrid3->setCurrentIndex(m_filter->index(row, 0));
        SMDBGrid3->scrollTo(m_filter->index(row, 0));
    }
    LiniiAfisate->setText(QString::number(m_filter->rowCount()));
}

void TOmFind::MemoButClick() {
    const QModelIndex current = SMDBGrid3->currentIndex();
    if (m_filter->rowCount() == 0 || !current.isValid()) {
        Present(this, UserMessage::hint("SMDBGrid3", "Nu ati ales nimic!"));
        return;
    }
    m_chosen = m_filter->person(current.row());
    accept();
}

bool TOmFind::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == SMDBGrid3 || watched == LocDom)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MemoButClick();
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}
