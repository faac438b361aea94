#include "households/ui/ParcelsPage.h"

#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/Platform.h"
#include "app/commands/CommandTable.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/BandHeader.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
#include "editor/ui/RecalcCommand.h"
#include "households/Parcels.h"
#include "households/ParcelsModel.h"
#include "households/Pictures.h"
#include "households/ui/TOmFind.h"
#include "households/ui/TParcelaAdd.h"
#include "reports/PositionParcelList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent, const QString& hint = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QPlainTextEdit* details(const QString& name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFixedHeight(58);
    m->setTabChangesFocus(true);
    return m;
}

QLabel* value(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    return l;
}

} // namespace

ParcelsPage::ParcelsPage(Database& db, QWidget* parent) : RecordPage(parent), m_db(db) {
    setObjectName(QStringLiteral("P5"));
    m_model = new ParcelsModel(this);
    SMDBGrid2 = new QTableView(this);
    SMDBGrid2->setObjectName(QStringLiteral("SMDBGrid2"));
    auto* header = new BandHeader(SMDBGrid2);
    SMDBGrid2->setHorizontalHeader(header);
    SMDBGrid2->setModel(m_model);
    for (const ParcelsModel::Band& b : ParcelsModel::bands())
        header->addBand(b.first, b.last, QString::fromLatin1(b.title));
    SMDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    SMDBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    SMDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid2->verticalHeader()->hide();
    SMDBGrid2->verticalHeader()->setDefaultSectionSize(22);
    // Each column as wide as its title or a typical value, whichever is wider.
    const QFontMetrics fm = SMDBGrid2->fontMetrics();
    const char* const samples[ParcelsModel::ColumnCount] = {"PADUREA MICA XX",
                                                            "0",
                                                            "000.0000",
                                                            "000.0000",
                                                            "0000",
                                                            "000/00",
                                                            "0000000",
                                                            "Pasuni naturale xx",
                                                            "00",
                                                            "TITLU DE PROPRIETATE",
                                                            "0000/0000",
                                                            "00.00.0000",
                                                            "URSU VERONICA XX",
                                                            "URSU VERONICA XX",
                                                            "URSU VERONICA XX",
                                                            "URSU VERONICA XX"};
    for (int c = 0; c < ParcelsModel::ColumnCount; ++c) {
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        SMDBGrid2->setColumnWidth(
            c, std::max(fm.horizontalAdvance(title), fm.horizontalAdvance(QString::fromLatin1(samples[c]))) + 14);
    }

    ActL = value(QStringLiteral("ActL"), this);
    ActL->setWordWrap(true); // a long deed kind takes a second line instead of hiding its number and date
    TitulariM = details(QStringLiteral("TitulariM"), this);
    MentiuniM = details(QStringLiteral("MentiuniM"), this);
    VeciniL = value(QStringLiteral("VeciniL"), this);
    VeciniL->setWordWrap(true);
    PozaL = value(QStringLiteral("PozaL"), this);
    // A long path must not widen the page beyond the window: it is cut at the edge and shown
    // whole in the hint.
    PozaL->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ArendaL = value(QStringLiteral("ArendaL"), this);

    ParcPanel = new QWidget(this);
    AddParc = button(QStringLiteral("AddParc"), QStringLiteral("&Adauga parcela"), ParcPanel);
    EditParc = button(QStringLiteral("EditParc"), QStringLiteral("&Modifica parcela"), ParcPanel);
    DelParc = button(QStringLiteral("DelParc"), QStringLiteral("&Sterge parcela"), ParcPanel);
    MoveParc = button(QStringLiteral("MoveParc"), QStringLiteral("M&uta parcela"), ParcPanel);
    const CommandEntry* recalcEntry = CommandTable::find(CommandId::Recalculeaza);
    RecalcBut = button(recalcEntry->control, recalcEntry->caption, ParcPanel, recalcEntry->hint);
    AddPoza = button(QStringLiteral("AddPoza"), QStringLiteral("Alege o poza"), this,
                     QStringLiteral("Alege o poza pentru parcela selectata."));
    DelPoza =
        button(QStringLiteral("DelPoza"), QStringLiteral("Sterge poza"), this, QStringLiteral("Sterge poza atasata."));
    ViewPoza =
        button(QStringLiteral("ViewPoza"), QStringLiteral("Arata poza"), this, QStringLiteral("Arata poza atasata."));
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("Tipareste"), this);

    // The recalculation has a line of its own: beside the four parcel commands its caption would
    // not fit the page at the window's size.
    auto* commandRows = new QVBoxLayout(ParcPanel);
    commandRows->setContentsMargins(0, 0, 0, 0);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {AddParc, EditParc, DelParc, MoveParc})
        commands->addWidget(b);
    commands->addStretch();
    commandRows->addLayout(commands);
    auto* recalc = new QHBoxLayout;
    recalc->addStretch();
    recalc->addWidget(RecalcBut);
    commandRows->addLayout(recalc);

    auto* det = new QGridLayout;
    det->addWidget(new QLabel(QStringLiteral("Act doveditor :"), this), 0, 0, Qt::AlignRight);
    det->addWidget(ActL, 0, 1, 1, 3);
    det->addWidget(new QLabel(QStringLiteral("Titulari"), this), 1, 0, Qt::AlignRight | Qt::AlignTop);
    det->addWidget(TitulariM, 1, 1);
    det->addWidget(new QLabel(QStringLiteral("Adresa / mentiuni"), this), 1, 2, Qt::AlignRight | Qt::AlignTop);
    det->addWidget(MentiuniM, 1, 3);
    det->addWidget(new QLabel(QStringLiteral("Vecinatati :"), this), 2, 0, Qt::AlignRight | Qt::AlignTop);
    det->addWidget(VeciniL, 2, 1, 1, 3);
    det->addWidget(new QLabel(QStringLiteral("Dat in arenda lui :"), this), 3, 0, Qt::AlignRight);
    det->addWidget(ArendaL, 3, 1, 1, 3);
    det->addWidget(new QLabel(QStringLiteral("Poza"), this), 4, 0, Qt::AlignRight);
    auto* picture = new QHBoxLayout;
    picture->addWidget(PozaL, 1);
    picture->addWidget(AddPoza);
    picture->addWidget(DelPoza);
    picture->addWidget(ViewPoza);
    picture->addSpacing(20);
    picture->addWidget(Button2);
    det->addLayout(picture, 4, 1, 1, 3);
    det->setColumnStretch(1, 1);
    det->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SMDBGrid2, 1);
    layout->addLayout(det);
    layout->addWidget(ParcPanel);

    m_dialog = new TParcelaAdd(db, nullptr, this);

    connect(SMDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ParcelsPage::PxAfterScroll);
    connect(AddParc, &QPushButton::clicked, this, &ParcelsPage::AddparcClick);
    connect(EditParc, &QPushButton::clicked, this, &ParcelsPage::EditParcClick);
    connect(SMDBGrid2, &QTableView::doubleClicked, this, &ParcelsPage::EditParcClick);
    connect(DelParc, &QPushButton::clicked, this, &ParcelsPage::DelParcClick);
    connect(MoveParc, &QPushButton::clicked, this, &ParcelsPage::MoveParcClick);
    connect(AddPoza, &QPushButton::clicked, this, &ParcelsPage::AddPozaClick);
    connect(DelPoza, &QPushButton::clicked, this, &ParcelsPage::DelPozaClick);
    connect(ViewPoza, &QPushButton::clicked, this, &ParcelsPage::ViewPozaClick);
    connect(Button2, &QPushButton::clicked, this, &ParcelsPage::Button2Click);
    connect(RecalcBut, &QPushButton::clicked, this, &ParcelsPage::RecalcButClicked);
}

TOmFind* ParcelsPage::search() {
    return TOmFind::of(m_db, this);
}

void ParcelsPage::load(const PositionRow* position, int year) {
    m_position = position ? *position : PositionRow();
    m_year = year;
    Guarded(this, [&] { reload(0); });
}

void ParcelsPage::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    const bool ro = readOnly || AppState::current().ReadOnlyMode;
    ParcPanel->setVisible(!ro);
    AddPoza->setVisible(!ro);
    DelPoza->setVisible(!ro);
    Button2->setVisible(!ro);
}

const ParcelRow* ParcelsPage::selected() const {
    const QModelIndex current = SMDBGrid2->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rows().size())
        return nullptr;
    return &m_model->rows().at(current.row());
}

int ParcelsPage::selectedRand() const {
    const ParcelRow* r = selected();
    return r ? r->rand : 0;
}

void ParcelsPage::selectRand(int rand) {
    int row = m_model->indexOfRand(rand);
    if (row < 0 && m_model->rowCount() > 0)
        row = rand > 0 ? m_model->rowCount() - 1 : 0;
    if (row >= 0)
        SMDBGrid2->setCurrentIndex(m_model->index(row, 0));
    PxAfterScroll();
}

void ParcelsPage::reload(int rand) {
    m_model->setRows(m_position.idid > 0 ? Parcels::rows(m_db, m_position.idid, m_year) : QList<ParcelRow>());
    const bool any = m_model->rowCount() > 0;
    EditParc->setEnabled(any);
    DelParc->setEnabled(any);
    MoveParc->setEnabled(any);
    AddParc->setEnabled(m_position.idid > 0);
    RecalcBut->setEnabled(m_position.idid > 0);
    selectRand(rand);
}

void ParcelsPage::PxAfterScroll() {
    if (m_scrolling)
        return;
    ++m_scrolling;
    const ParcelRow* r = selected();
    if (!r) {
        ActL->clear();
        TitulariM->clear();
        MentiuniM->clear();
        VeciniL->clear();
        PozaL->clear();
        PozaL->setToolTip(QString());
        ArendaL->clear();
        AddPoza->setEnabled(false);
        DelPoza->setEnabled(false);
        ViewPoza->setEnabled(false);
        --m_scrolling;
        return;
    }
    const bool picture = !r->fisier.trimmed().isEmpty();
    ActL->setText(QStringLiteral("%1   Nr. %2   din %3").arg(r->act.trimmed(), r->nract.trimmed(), r->dataelibT()));
    MentiuniM->setPlainText(r->mentiuni.trimmed());
    VeciniL->setText(QStringLiteral("Nord: %1   Sud: %2   Est: %3   Vest: %4")
                         .arg(r->vecn.trimmed(), r->vecs.trimmed(), r->vece.trimmed(), r->vecv.trimmed()));
    PozaL->setText(r->fisier.trimmed());
    PozaL->setToolTip(r->fisier.trimmed());
    AddPoza->setEnabled(true);
    DelPoza->setEnabled(picture);
    ViewPoza->setEnabled(picture);
    const ParcelRow row = *r;
    Guarded(this, [&] {
        TitulariM->setPlainText(Parcels::holders(m_db, row.idid, row.anul, row.rand).join(QLatin1Char('\n')));
        ArendaL->setText(Parcels::lesseeName(m_db, row.idcinel));
    });
    --m_scrolling;
}

void ParcelsPage::AddparcClick() {
    if (m_position.idid <= 0)
        return;
    Guarded(this, [&] {
        const ParcelDialogSetup setup = Parcels::prepareAdd(m_db, m_position.idid, m_year);
        m_dialog->setSearch(search());
        if (!m_dialog->AddParcel(setup))
            return;
        const ParcelResult result = Parcels::addParcel(m_db, setup.state, m_dialog->accepted());
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
    });
}

void ParcelsPage::EditParcClick() {
    const int rand = selectedRand();
    if (m_position.idid <= 0 || rand <= 0 || m_readOnly || AppState::current().ReadOnlyMode)
        return;
    Guarded(this, [&] {
        const ParcelDialogSetup setup = Parcels::prepareChange(m_db, m_position.idid, m_year, rand);
        if (setup.state.oldRand <= 0)
            return;
        m_dialog->setSearch(search());
        if (!m_dialog->EditParcel(setup))
            return;
        const ParcelResult result = Parcels::changeParcel(m_db, setup.state, m_dialog->accepted());
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
    });
}

void ParcelsPage::DelParcClick() {
    Guarded(this, [&] {
        const ParcelResult result = Parcels::deleteParcel(m_db, m_position.idid, m_year, selectedRand(), AskMesaj);
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
        Present(this, result.message);
    });
}

void ParcelsPage::MoveParcClick() {
    const int rand = selectedRand();
    if (m_position.idid <= 0 || rand <= 0)
        return;
    Present(this,
            UserMessage::box(MessageKind::Information, "Mutare parcela", "Alegeti pozitia la care ducem parcela!"));
    TOmFind* find = search();
    const std::optional<qint64> target = find->pickHousehold(m_year);
    if (!target)
        return;
    Guarded(this, [&] {
        const ParcelResult result = Parcels::moveParcel(m_db, m_position.idid, m_year, rand, *target);
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
    });
}

void ParcelsPage::AddPozaClick() {
    const int rand = selectedRand();
    if (m_position.idid <= 0 || rand <= 0)
        return;
    const QString file = Pickers::openFileName(this, Pictures::PickTitle, QString());
    if (file.isEmpty())
        return;
    Guarded(this, [&] {
        if (Pictures::attachParcel(m_db, m_position.idid, m_year, rand, file,
                                   [this](const UserMessage& m) { Present(this, m); }))
            reload(rand);
    });
}

void ParcelsPage::DelPozaClick() {
    const int rand = selectedRand();
    if (m_position.idid <= 0 || rand <= 0)
        return;
    Guarded(this, [&] {
        if (Pictures::detachParcel(m_db, m_position.idid, m_year, rand, AskMesaj))
            reload(rand);
    });
}

void ParcelsPage::ViewPozaClick() {
    const ParcelRow* r = selected();
    if (!r)
        return;
    const ParcelRow row = *r;
    Pictures::Dialogs dialogs;
    dialogs.ask = AskMesaj;
    dialogs.tell = [this](const UserMessage& m) { Present(this, m); };
    dialogs.pickFile = [this](const QString& preset) {
        return Pickers::openFileName(this, Pictures::PickTitle, QString(), preset);
    };
    dialogs.open = [](const QString& file) { return Platform::ShellOpen(file); };
    Guarded(this, [&] {
        if (Pictures::viewParcel(m_db, row, dialogs))
            reload(row.rand);
    });
}

void ParcelsPage::Button2Click() {
    if (m_model->rowCount() == 0) {
        ShowProblemHint(QStringLiteral("Nu aveti ce Tipari!"), SMDBGrid2);
        return;
    }
    selectRand(m_model->rows().first().rand);
    CommandOutcome result;
    if (Guarded(this,
                [&] {
                    result = PositionParcelList::write(m_position, Parcels::listColumns(),
                                                       Parcels::listRows(m_model->rows()), true, AskMesaj);
                }) &&
        !result.done)
        Present(this, result.message);
}

void ParcelsPage::RecalcButClicked() {
    if (m_position.idid <= 0 || !host())
        return;
    if (const auto refusal = MainRules::roCheck(CommandTable::find(CommandId::Recalculeaza)->ruleTitle)) {
        Present(this, *refusal);
        return;
    }
    const int rand = selectedRand();
    Guarded(this, [&] {
        RecalcButClick(this, m_db, *host(), m_position, m_year);
        reload(rand);
    });
}
