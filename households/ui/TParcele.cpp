#include "households/ui/TParcele.h"

#include "app/ui/BandHeader.h"
#include "app/ui/EnterChain.h"
#include "app/ui/FormControls.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "households/ParcelList.h"
#include "households/ParcelListModel.h"
#include "reports/ParcelListReport.h"
#include "store/Schema.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kShowing = QStringLiteral("Afisez rezultatul...");

QComboBox* criterion(const QString& name, bool editable, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setMinimumWidth(160);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(14);
    return c;
}

void fill(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(ParcelCriteria::Any);
    combo->addItems(items);
    combo->setCurrentIndex(0);
}

// The criterion a list stands for: the entry chosen, or what is typed in an editable one.
QString chosen(const QComboBox* combo) {
    if (combo->isEditable())
        return combo->currentText();
    return combo->currentIndex() > 0 ? combo->currentText() : ParcelCriteria::Any;
}

} // namespace

TParcele::TParcele(Database& db, QWidget* parent) : QDialog(parent), m_db(db), m_model(new ParcelListModel(this)) {
    setObjectName(QStringLiteral("TParcele"));
    setWindowTitle(QStringLiteral("Liste Parcele / Acte de proprietate"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(1180, 720);

    auto* title = new QLabel(QStringLiteral("Cautari dupa diverse criterii"), this);
    title->setObjectName(QStringLiteral("Titlu"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    title->setFont(big);

    auto* box = new QGroupBox(this);
    Localit = criterion(QStringLiteral("Localit"), false, box);
    TipRA = criterion(QStringLiteral("TipRA"), false, box);
    Nume1 = criterion(QStringLiteral("Nume1"), false, box);
    ActData = criterion(QStringLiteral("ActData"), false, box);
    ActNr = criterion(QStringLiteral("ActNr"), true, box);
    Categ = criterion(QStringLiteral("Categ"), false, box);
    Incadrare = criterion(QStringLiteral("Incadrare"), false, box);
    Tarla = criterion(QStringLiteral("Tarla"), false, box);
    NrTarla = criterion(QStringLiteral("NrTarla"), true, box);
    Parc = criterion(QStringLiteral("Parc"), true, box);
    NrCad = criterion(QStringLiteral("NrCad"), true, box);
    BlocF = criterion(QStringLiteral("BlocF"), true, box);
    Arendas = criterion(QStringLiteral("Arendas"), false, box);
    CineL = criterion(QStringLiteral("CineL"), false, box);
    fill(TipRA, {"1", "2", "3", "4"});
    fill(Incadrare, {"INTRAVILAN", "EXTRAVILAN"});
    fill(CineL, {"DA", "NU"});

    const QList<QPair<QString, QComboBox*>> left = {
        {"Localitatea", Localit}, {"TIP", TipRA},       {"Cap de gospodarie", Nume1}, {"Act doveditor", ActData},
        {"Numar act", ActNr},     {"Categoria", Categ}, {"Incadrarea", Incadrare}};
    const QList<QPair<QString, QComboBox*>> right = {
        {"Tarlaua   - Denumire", Tarla}, {"- Numar", NrTarla},  {"Parcela    - Numar", Parc},
        {"Numar cadastral", NrCad},      {"Bloc fizic", BlocF}, {"Luat in arenda de catre", Arendas},
        {"Dat in Arenda", CineL}};
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < left.size(); ++i) {
        grid->addWidget(new QLabel(left.at(i).first, box), i, 0);
        grid->addWidget(left.at(i).second, i, 1);
        grid->addWidget(new QLabel(right.at(i).first, box), i, 3);
        grid->addWidget(right.at(i).second, i, 4);
    }
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    LiniiAfis = new QLabel(QStringLiteral("0"), this);
    LiniiAfis->setObjectName(QStringLiteral("LiniiAfis"));
    TotalSup = new QLabel(QStringLiteral("0"), this);
    TotalSup->setObjectName(QStringLiteral("TotalSup"));
    QFont bold = LiniiAfis->font();
    bold.setBold(true);
    LiniiAfis->setFont(bold);
    TotalSup->setFont(bold);
    auto* counters = new QHBoxLayout;
    counters->addWidget(new QLabel(QStringLiteral("Linii afisate"), this));
    counters->addWidget(LiniiAfis);
    counters->addSpacing(30);
    counters->addWidget(new QLabel(QStringLiteral("Total suprafata afisata (ha) :"), this));
    counters->addWidget(TotalSup);
    counters->addStretch();

    auto* results = new QLabel(QStringLiteral("  * Rezultatele cautarii *"), this);
    results->setFont(bold);
    SMDBGrid3 = new QTableView(this);
    SMDBGrid3->setObjectName(QStringLiteral("SMDBGrid3"));
    auto* header = new BandHeader(SMDBGrid3);
    header->addBand(ParcelList::Tarla, ParcelList::NrTarla, QStringLiteral("Tarlaua"));
    header->addBand(ParcelList::SupIn, ParcelList::SupEx, QStringLiteral("Suprafata - ha -"));
    header->addBand(ParcelList::ActData, ParcelList::ActNr, QStringLiteral("Act de proprietate"));
    header->addBand(ParcelList::VecN, ParcelList::VecV, QStringLiteral("Vecinatati"));
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    SMDBGrid3->setHorizontalHeader(header);
    SMDBGrid3->setModel(m_model);
    FormControls::recordList(SMDBGrid3);
    const int digit = SMDBGrid3->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int widths[ParcelList::ColumnCount] = {14, 4,  6,  7, 7,  22, 12, 7,  8,  14, 10,
                                                 10, 18, 22, 9, 11, 9,  12, 12, 12, 12};
    for (int c = 0; c < ParcelList::ColumnCount; ++c)
        header->resizeSection(c, digit * widths[c] + 12);
    connect(header, &QHeaderView::sectionClicked, this, &TParcele::SMDBGrid3TitleClick);

    ListBut = new QPushButton(QStringLiteral("&Listeaza"), this);
    ListBut->setObjectName(QStringLiteral("ListBut"));
    ListBut->setAutoDefault(false);
    ListBut->setToolTip(QStringLiteral("Listeaza in Excel randurile afisate."));
    CloseBut = new QPushButton(QStringLiteral("&Inchide"), this);
    CloseBut->setObjectName(QStringLiteral("CloseBut"));
    CloseBut->setAutoDefault(false);
    connect(ListBut, &QPushButton::clicked, this, &TParcele::ListButClick);
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ListBut);
    buttons->addWidget(CloseBut);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(box);
    layout->addLayout(counters);
    layout->addWidget(results);
    layout->addWidget(SMDBGrid3, 1);
    layout->addLayout(buttons);

    QList<QWidget*> chain;
    for (const auto& column : {left, right})
        for (const auto& [text, c] : column) {
            chain << c;
            if (c->isEditable())
                connect(c, &QComboBox::currentTextChanged, this, &TParcele::Filtru);
            else
                connect(c, &QComboBox::currentIndexChanged, this, &TParcele::Filtru);
        }
    chain << SMDBGrid3 << ListBut;
    new EnterChain(this, chain);
}

bool TParcele::prepare(int year) {
    m_all.clear();
    m_sortColumn = -1;
    bool ok = false;
    ShowProgress();
    ok = Guarded(this, [&] { m_all = ParcelList::build(m_db, year, &TContor::showStage); });
    if (ok) {
        TContor::showStage(kShowing, 0, 12);
        fillCriteria();
    }
    HideProgress();
    showRows(0);
    return ok;
}

void TParcele::ShowLists(int year) {
    if (prepare(year))
        exec();
}

void TParcele::done(int result) {
    // The list belongs to one showing; the next reads the register again.
    m_all.clear();
    m_model->setRows({});
    LiniiAfis->setText(QStringLiteral("0"));
    TotalSup->setText(QStringLiteral("0"));
    QDialog::done(result);
}

void TParcele::fillCriteria() {
    int step = 0;
    const auto next = [&](QComboBox* combo, const QStringList& items) {
        fill(combo, items);
        TContor::showStage(kShowing, ++step, 12);
    };
    next(Localit, ParcelList::distinct(m_all, &ParcelListRow::localit));
    next(Nume1, ParcelList::distinct(m_all, &ParcelListRow::nume1));
    next(ActData, ParcelList::distinct(m_all, &ParcelListRow::actdata));
    next(ActNr, ParcelList::distinct(m_all, &ParcelListRow::actnr));
    next(Tarla, ParcelList::distinct(m_all, &ParcelListRow::tarla));
    next(NrTarla, ParcelList::distinct(m_all, &ParcelListRow::nrtarla));
    next(Parc, ParcelList::distinct(m_all, &ParcelListRow::nrparc));
    next(NrCad, ParcelList::distinct(m_all, &ParcelListRow::nrcad));
    next(BlocF, ParcelList::distinct(m_all, &ParcelListRow::blocf));
    next(Arendas, ParcelList::distinct(m_all, &ParcelListRow::arendat));
    next(Categ, Schema::LandCategoryNames());
    for (QComboBox* c : {TipRA, Incadrare, CineL}) {
        const QSignalBlocker blocker(c);
        c->setCurrentIndex(0);
    }
    TContor::showStage(kShowing, 12, 12);
}

ParcelCriteria TParcele::criteria() const {
    ParcelCriteria c;
    c.localit = chosen(Localit);
    c.tipra = chosen(TipRA);
    c.nume1 = chosen(Nume1);
    c.actData = chosen(ActData);
    c.actNr = chosen(ActNr);
    c.categ = chosen(Categ);
    c.incadrare = chosen(Incadrare);
    c.tarla = chosen(Tarla);
    c.nrTarla = chosen(NrTarla);
    c.parc = chosen(Parc);
    c.nrCad = chosen(NrCad);
    c.blocF = chosen(BlocF);
    c.arendas = chosen(Arendas);
    c.cineL = chosen(CineL);
    return c;
}

void TParcele::Filtru() {
    if (m_filtering)
        return;
    m_filtering = true;
    showRows(0);
    m_filtering = false;
}

void TParcele::showRows(qint64 selectNrcrt) {
    const QList<ParcelListRow> rows = ParcelList::shown(m_all, criteria(), m_sortColumn);
    LiniiAfis->setText(QString::number(rows.size()));
    TotalSup->setText(ParcelList::hectares(ParcelList::totalArea(rows)));
    m_model->setRows(rows);
    if (m_model->rowCount() > 0)
        SMDBGrid3->setCurrentIndex(m_model->index(std::max(0, m_model->rowOfNrcrt(selectNrcrt)), 0));
}

qint64 TParcele::selectedNrcrt() const {
    const int row = SMDBGrid3->currentIndex().row();
    return row >= 0 && row < m_model->rowCount() ? m_model->rows().at(row).nrcrt : 0;
}

const QList<ParcelListRow>& TParcele::shownRows() const {
    return m_model->rows();
}

void TParcele::SMDBGrid3TitleClick(int column) {
    m_sortColumn = column;
    showRows(selectedNrcrt());
}

void TParcele::ListButClick() {
    const qint64 selected = selectedNrcrt();
    CommandOutcome result;
    setEnabled(false);
    const bool ran = Guarded(this, [&] { result = ParcelListReport::write(m_model->rows()); });
    setEnabled(true);
    if (ran && !result.done)
        Present(this, result.message);
    const int row = m_model->rowOfNrcrt(selected);
    if (row >= 0)
        SMDBGrid3->setCurrentIndex(m_model->index(row, SMDBGrid3->currentIndex().column()));
}
