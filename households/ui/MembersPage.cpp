#include "households/ui/MembersPage.h"

#include "app/ui/Present.h"
#include "households/Members.h"
#include "households/MembersModel.h"
#include "households/ui/TOmAdd.h"
#include "reports/MemberList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

MembersPage::MembersPage(Database& db, QWidget* parent) : RecordPage(parent), m_db(db) {
    setObjectName(QStringLiteral("P3"));
    m_model = new MembersModel(this);
    SMDBGrid1 = new QTableView(this);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    SMDBGrid1->setModel(m_model);
    SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SMDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid1->verticalHeader()->hide();
    SMDBGrid1->verticalHeader()->setDefaultSectionSize(22);
    SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {45, 230, 110, 55, 150, 40, 95, 60};
    for (int c = 0; c < MembersModel::ColumnCount; ++c)
        SMDBGrid1->setColumnWidth(c, widths[c]);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFixedHeight(60);

    OmPanel = new QWidget(this);
    AddOmB = new QPushButton(QStringLiteral("Adau&ga persoana"), OmPanel);
    AddOmB->setObjectName(QStringLiteral("AddOmB"));
    ModiOmB = new QPushButton(QStringLiteral("Modi&fica persoana"), OmPanel);
    ModiOmB->setObjectName(QStringLiteral("ModiOmB"));
    DelOmB = new QPushButton(QStringLiteral("St&erge persoana"), OmPanel);
    DelOmB->setObjectName(QStringLiteral("DelOmB"));
    auto* buttons = new QHBoxLayout(OmPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(AddOmB);
    buttons->addWidget(ModiOmB);
    buttons->addWidget(DelOmB);
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("Tipareste"), OmPanel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Exporta in Excel lista de mai sus."));
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SMDBGrid1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Mentiuni"), this));
    layout->addWidget(DBMemo1);
    layout->addWidget(OmPanel);

    m_dialog = new TOmAdd(db, this);

    connect(SMDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MembersPage::showRemarks);
    connect(AddOmB, &QPushButton::clicked, this, &MembersPage::AddOmBClick);
    connect(ModiOmB, &QPushButton::clicked, this, &MembersPage::ModiOmBClick);
    connect(DelOmB, &QPushButton::clicked, this, &MembersPage::DelOmBClick);
    connect(Button1, &QPushButton::clicked, this, &MembersPage::Button1Click);
}

void MembersPage::load(const PositionRow* position, int year) {
    // The same position shown again (the record window reloads the page after a member command
    // changed the list or the name) stays on the member just touched; another one starts at row 1.
    const bool same = position && position->idid == m_idid && year == m_year;
    const int keep = same ? selectedRand() : 0;
    m_position = position ? std::optional<PositionRow>(*position) : std::nullopt;
    m_idid = position ? position->idid : 0;
    m_year = year;
    Guarded(this, [&] { reload(keep > 0 ? keep : 1); });
}

void MembersPage::setReadOnly(bool readOnly) {
    OmPanel->setVisible(!readOnly);
}

int MembersPage::selectedRand() const {
    const QModelIndex current = SMDBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rows().size())
        return 0;
    return m_model->rows().at(current.row()).rand;
}

void MembersPage::selectRand(int rand) {
    int row = m_model->indexOfRand(rand);
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0)
        SMDBGrid1->setCurrentIndex(m_model->index(row, 0));
    showRemarks();
}

void MembersPage::reload(int rand) {
    m_model->setRows(m_idid > 0 ? Members::rows(m_db, m_idid, m_year) : QList<MemberRow>());
    selectRand(rand);
}

void MembersPage::showRemarks() {
    const int rand = selectedRand();
    const int row = m_model->indexOfRand(rand);
    DBMemo1->setPlainText(row >= 0 ? m_model->rows().at(row).mentiuni.trimmed() : QString());
}

void MembersPage::AddOmBClick() {
    if (m_idid <= 0)
        return;
    Guarded(this, [&] {
        const MemberDialogSetup setup = Members::prepareAdd(m_db, m_idid, m_year, selectedRand());
        if (!m_dialog->EditPerson(QStringLiteral("Adaugare persoana"), setup))
            return;
        const MemberResult result = Members::addMember(m_db, setup.state, m_dialog->values());
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
        if (host())
            host()->RefreshPositions(); // the members box, and the name when the head changed
    });
}

void MembersPage::ModiOmBClick() {
    const int rand = selectedRand();
    if (m_idid <= 0 || rand <= 0)
        return; // nothing to change on an empty chapter
    Guarded(this, [&] {
        const MemberDialogSetup setup = Members::prepareChange(m_db, m_idid, m_year, rand);
        if (!setup.refusal.ok)
            return;
        if (!m_dialog->EditPerson(QStringLiteral("Modificare date"), setup)) {
            selectRand(rand);
            return;
        }
        const MemberResult result = Members::changeMember(m_db, setup.state, m_dialog->values());
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
        if (host())
            host()->RefreshPositions();
    });
}

void MembersPage::DelOmBClick() {
    Guarded(this, [&] {
        const MemberResult result = Members::deleteMember(m_db, m_idid, m_year, selectedRand(), AskMesaj);
        if (!result.done) {
            Present(this, result.message);
            return;
        }
        reload(result.rand);
        if (host())
            host()->RefreshPositions();
    });
}

void MembersPage::Button1Click() {
    if (!m_position)
        return; // the page shows no position: there is no list to print
    CommandOutcome result;
    // The members as the grid shows them; an empty chapter prints the header alone.
    if (Guarded(this, [&] { result = MemberList::write(*m_position, m_model->rows(), true, AskMesaj); }) &&
        !result.done)
        Present(this, result.message);
}
