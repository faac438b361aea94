#include "editor/ui/PositionsPage.h"

#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/ui/FormControls.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Present.h"
#include "editor/ui/PositionsModel.h"
#include "editor/ui/TOpisOrd.h"
#include "register/Navigation.h"
#include "register/Positions.h"
#include "register/Volumes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using C = CommandId;
using FormControls::caption;
using FormControls::commandButton;

qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QStringList numberTexts(const QList<qint64>& numbers) {
    QStringList texts;
    for (qint64 n : numbers)
        texts << QString::number(n);
    return texts;
}

QString orZero(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

PositionsPage::PositionsPage(Database& db, QWidget* parent)
    : RecordPage(parent), m_db(db), m_model(new PositionsModel(this)), m_ordering(new TOpisOrd(this)) {
    LocalitC = new QComboBox(this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    LocalitC->setMinimumWidth(150);
    TipRAC = new QComboBox(this);
    TipRAC->setObjectName(QStringLiteral("TipRAC"));
    TipRAC->setMinimumWidth(60);
    VolumC = new QComboBox(this);
    VolumC->setObjectName(QStringLiteral("VolumC"));
    VolumC->setMinimumWidth(70);

    for (CommandId id : {C::CautareOm, C::AdaugaVolum, C::ModificaVolum, C::StergeVolum, C::Renumeroteaza, C::OpisVolum,
                         C::AdaugaPozitie, C::ModificaPozitie, C::StergePozitie, C::Adeverinta}) {
        const CommandEntry* e = CommandTable::find(id);
        QPushButton* b = commandButton(e->control, e->caption, e->hint, this);
        m_buttons.insert(int(id), b);
        connect(b, &QPushButton::clicked, this, [this, id] { run(id); });
        b->setEnabled(false);
    }
    const auto button = [this](CommandId id) { return m_buttons.value(int(id)); };

    auto* selectors = new QHBoxLayout;
    selectors->setSpacing(6);
    selectors->addWidget(caption(QStringLiteral("Localitatea"), this));
    selectors->addWidget(LocalitC, 1);
    selectors->addSpacing(8);
    selectors->addWidget(caption(QStringLiteral("TIP"), this));
    selectors->addWidget(TipRAC);
    selectors->addSpacing(8);
    selectors->addWidget(caption(QStringLiteral("Volumul"), this));
    selectors->addWidget(VolumC);
    selectors->addSpacing(8);
    selectors->addWidget(button(C::CautareOm));

    SMDBGrid3 = new QTableView(this);
    SMDBGrid3->setObjectName(QStringLiteral("SMDBGrid3"));
    SMDBGrid3->setModel(m_model);
    // Tab leaves the list instead of walking its cells into the next household.
    FormControls::recordList(SMDBGrid3);
    QHeaderView* header = SMDBGrid3->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(PositionsModel::Adresa, QHeaderView::Stretch);
    header->setHighlightSections(false);
    const int digit = SMDBGrid3->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    header->resizeSection(PositionsModel::Poz, digit * 5 + 24);
    header->resizeSection(PositionsModel::Nume, digit * 19 + 16);
    header->resizeSection(PositionsModel::Rol, digit * 6 + 24);
    header->resizeSection(PositionsModel::Anulat, digit * 4 + 16);
    header->resizeSection(PositionsModel::Pag, digit * 5 + 20);

    auto* volumes = new QHBoxLayout;
    volumes->setSpacing(6);
    auto* volumesCaption = caption(QStringLiteral("Volum:"), this);
    auto* positionsCaption = caption(QStringLiteral("Pozitie:"), this);
    m_captions = {volumesCaption, positionsCaption};
    const int captionWidth = std::max(volumesCaption->sizeHint().width(), positionsCaption->sizeHint().width());
    volumesCaption->setFixedWidth(captionWidth);
    positionsCaption->setFixedWidth(captionWidth);
    volumes->addWidget(volumesCaption);
    for (CommandId id : {C::AdaugaVolum, C::ModificaVolum, C::StergeVolum, C::Renumeroteaza})
        volumes->addWidget(button(id));
    volumes->addStretch();
    volumes->addWidget(button(C::OpisVolum));

    auto* positions = new QHBoxLayout;
    positions->setSpacing(6);
    positions->addWidget(positionsCaption);
    for (CommandId id : {C::AdaugaPozitie, C::ModificaPozitie, C::StergePozitie})
        positions->addWidget(button(id));
    positions->addStretch();
    positions->addWidget(button(C::Adeverinta));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(selectors);
    layout->addWidget(SMDBGrid3, 1);
    layout->addLayout(volumes);
    layout->addLayout(positions);

    // The commands the list does by itself; those with a dialog of another part of the program
    // are given by whoever registers the page.
    setAction(C::StergeVolum,
              [this](const RecordSelection& s) { return Volumes::deleteVolume(m_db, s.idvol(), AskMesaj, host()); });
    setAction(C::StergePozitie,
              [this](const RecordSelection& s) { return Positions::deletePosition(m_db, s.idid(), AskMesaj, host()); });
    setAction(C::Renumeroteaza, [this](const RecordSelection& s) {
        return Positions::renumberVolumes(m_db, s.localit, s.tipra, s.volum, AskMesaj, host());
    });
    setAction(C::OpisVolum, [this](const RecordSelection&) { return exportIndex(); });
    setAction(C::Adeverinta, [this](const RecordSelection&) { return certificate(); });

    // The selectors choose the list; its current row is the window's position.
    for (QComboBox* combo : {LocalitC, TipRAC, VolumC})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { FiltruCombo(combo); });
    SMDBGrid3->installEventFilter(this);
    connect(SMDBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_opening && host())
            host()->positionChanged();
    });
    connect(SMDBGrid3, &QTableView::doubleClicked, this, [this] {
        if (offered(C::ModificaPozitie))
            run(C::ModificaPozitie);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &PositionsPage::updateCommands);
    updateCommands();
}

void PositionsPage::setAction(CommandId command, Action action) {
    const bool present = static_cast<bool>(action);
    m_actions.insert(int(command), std::move(action));
    updateCommands();
    if (QPushButton* b = m_buttons.value(int(command)); b && command != C::Adeverinta)
        b->setEnabled(present);
}

bool PositionsPage::offered(CommandId command) const {
    const QPushButton* b = m_buttons.value(int(command));
    return b && b->isVisibleTo(window()) && b->isEnabled();
}

void PositionsPage::run(CommandId command) {
    const CommandEntry* e = CommandTable::find(command);
    const Action action = m_actions.value(int(command));
    if (!e || !action)
        return;
    if (e->rule == CommandRule::ReadOnly) {
        if (const auto refusal = MainRules::roCheck(e->ruleTitle)) {
            Present(window(), *refusal);
            return;
        }
    }
    // A refused statement has undone the command's transaction; the user is told and the list
    // is read again, since what it showed may no longer hold.
    CommandOutcome result;
    if (Guarded(window(), [&] { result = action(selection()); }))
        applyResult(result);
    else
        Guarded(window(), [&] { refresh(); });
}

void PositionsPage::applyResult(const CommandOutcome& result) {
    if (result.done) {
        if (result.goTo) {
            GoToVolume(*result.goTo);
        } else if (Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))
                       .contains(wholeNumber(VolumC->currentText()))) {
            refresh();
        } else {
            // The volume shown is gone.
            restart();
        }
        if (result.idid > 0)
            locateIdid(result.idid);
    }
    Present(window(), result.message);
}

void PositionsPage::load(const PositionRow*, int year) {
    m_year = year;
    updateCommands();
}

void PositionsPage::setReadOnly(bool readOnly) {
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        if (CommandTable::find(CommandId(it.key()))->needsRights)
            it.value()->setHidden(readOnly);
    // Without their buttons the captions of the two command rows would stand alone.
    for (QLabel* l : m_captions)
        l->setHidden(readOnly);
}

void PositionsPage::updateCommands() {
    // Always offered: with no household listed it says that one has to be chosen first.
    if (QPushButton* b = m_buttons.value(int(C::Adeverinta)))
        b->setEnabled(true);
}

RecordSelection PositionsPage::selection() const {
    RecordSelection s;
    s.localit = LocalitC->currentText();
    s.tipra = TipRAC->currentText();
    s.volum = VolumC->currentText();
    if (const PositionRow* p = currentPosition())
        s.position = *p;
    return s;
}

const PositionRow* PositionsPage::currentPosition() const {
    return m_model->row(SMDBGrid3->currentIndex().row());
}

int PositionsPage::currentRow() const {
    return SMDBGrid3->currentIndex().row();
}

int PositionsPage::rowCount() const {
    return m_model->rowCount();
}

void PositionsPage::moveTo(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = SMDBGrid3->currentIndex();
    SMDBGrid3->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
    SMDBGrid3->scrollTo(SMDBGrid3->currentIndex());
}

void PositionsPage::clear() {
    m_opening = true;
    m_model->clear();
    m_opening = false;
}

void PositionsPage::fillCombo(QComboBox* combo, const QStringList& items, const QString& select) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    // A value that is not listed leaves nothing chosen; with none asked for, the first is chosen.
    combo->setCurrentIndex(select.isNull() ? (items.isEmpty() ? -1 : 0) : combo->findText(select.trimmed()));
}

void PositionsPage::FiltruCombo(QComboBox* sender) {
    if (m_refilling)
        return;
    m_refilling = true;
    BusySpell busy(host(), 2);
    if (sender == LocalitC) {
        fillCombo(TipRAC, numberTexts(Navigation::registerTypes(m_db, LocalitC->currentText())), QString());
        sender = TipRAC;
    }
    busy.step();
    if (sender == TipRAC)
        fillCombo(VolumC,
                  numberTexts(Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))),
                  QString());
    busy.step();
    busy.end();
    m_refilling = false;
    refresh();
}

void PositionsPage::restart() {
    fillCombo(LocalitC, Navigation::localities(m_db), QString());
    FiltruCombo(LocalitC);
}

void PositionsPage::refresh() {
    m_refreshes.run([this] {
        // A position still listed stays current (a page changed its names); else the first.
        const qint64 current = currentPosition() ? currentPosition()->idid : 0;
        m_opening = true;
        m_model->setRows(Navigation::positions(m_db, LocalitC->currentText(), orZero(TipRAC->currentText()),
                                               orZero(VolumC->currentText())));
        if (m_model->rowCount() > 0)
            SMDBGrid3->setCurrentIndex(m_model->index(std::max(0, m_model->rowOfIdid(current)), 0));
        m_opening = false;
        if (host()) {
            host()->listRead();
            host()->positionChanged();
        }
    });
}

void PositionsPage::GoToVolume(const QString& localit, const QString& tipra, const QString& volum) {
    m_refilling = true;
    BusySpell busy(host(), 3);
    fillCombo(LocalitC, Navigation::localities(m_db), localit);
    busy.step();
    fillCombo(TipRAC, numberTexts(Navigation::registerTypes(m_db, LocalitC->currentText())), tipra);
    busy.step();
    fillCombo(VolumC,
              numberTexts(Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))),
              volum);
    busy.end();
    m_refilling = false;
    refresh();
}

void PositionsPage::GoToVolume(const VolumeKey& volume) {
    GoToVolume(volume.localit, QString::number(volume.tipra), QString::number(volume.volum));
}

bool PositionsPage::locate(qint64 idid) {
    const std::optional<PositionRow> p = Navigation::position(m_db, idid);
    if (!p)
        return false;
    GoToVolume(VolumeKey{p->volume.localit, p->volume.tipra, p->volume.volum});
    return locateIdid(idid);
}

bool PositionsPage::locateIdid(qint64 idid) {
    const int row = m_model->rowOfIdid(idid);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

bool PositionsPage::locatePoz(qint64 poz) {
    const int row = m_model->rowOfPoz(poz);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

CommandOutcome PositionsPage::exportIndex() {
    CommandOutcome result;
    if (m_model->rowCount() > 0) {
        const std::optional<RegisterIndex::Order> order = m_ordering->choose();
        if (!order)
            return CommandOutcome::declined();
        result = RegisterIndex::write(m_model->rows(), *order, SMDBGrid3->objectName(), true, AskMesaj);
    } else {
        result = RegisterIndex::write({}, RegisterIndex::Order::ByPosition, SMDBGrid3->objectName());
    }
    // The list stays on its position and no page is reloaded: the index is written from the rows
    // listed, and only what went wrong is told.
    return result.done ? CommandOutcome::declined() : CommandOutcome::refused(result.message);
}

CommandOutcome PositionsPage::certificate() {
    if (m_model->rowCount() == 0)
        return CommandOutcome::refused(
            UserMessage::hint(SMDBGrid3->objectName(), QStringLiteral("Alegeti mai intai o gospodarie!")));
    return CommandOutcome::declined();
}

bool PositionsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SMDBGrid3 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Delete key deletes the position only where the command is offered.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && offered(C::StergePozitie)) {
            run(C::StergePozitie);
            return true;
        }
    }
    return RecordPage::eventFilter(watched, event);
}
