#include "editor/ui/TEvidente.h"

#include "app/ui/FormControls.h"
#include "app/ui/Present.h"
#include "editor/ui/IdentificationPage.h"
#include "editor/ui/PositionsPage.h"
#include "editor/ui/RecordPages.h"
#include "households/ui/TOmFind.h"

#include "app/AppState.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "editor/IdentificationLayout.h"
#include "editor/ui/PositionsModel.h"
#include "register/Navigation.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "store/DbError.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Captions of the chapter buttons, in chapter order.
const char* const kChapterCaptions[RecordWindowState::ChapterCount] = {
    "Gospodarii",
    "Date de identificare",
    "Cap.1 - Componenta gospodariei ",
    "Cap.2a - Terenuri in proprietate",
    "Cap.2b - Identificarea pe parcele",
    "Cap.2c - Identificarea padurilor",
    "Cap.3 - Modul de utilizare a suprafetelor",
    "Cap.4a - Suprafata arabila pe raza loc.",
    "Cap.4b - Supraf.cultivata in sere si solarii",
    "Cap.4c - Supraf.cultivata cu legume",
    "Cap.5a - Numarul pomilor razleti",
    "Cap.5b - Supraf.plantatiilor pomicole",
    "Cap.5c - Alte plantatii pomicole",
    "Cap.5d - Vii, pepiniere viticole si hameisti",
    "Cap.6 - Suprafete efectiv irigate in camp",
    "Cap.7 - Animale domestice si/sau salbatice",
    "Cap.8 - Evolutia efectivelor de animale",
    "Cap.9 - Utilaje, instal.pt.agric.si silvicultura",
    "Cap.10a - Aplicarea ingrasamintelor",
    "Cap.10b - Utilizarea ingrasamintelor chim.",
    "Cap.11 - Constructii existente",
    "Cap.12 - Modificari sit.jur. a terenului",
    "Cap.13 - Mentiuni speciale",
};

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

using FormControls::caption;
using FormControls::commandButton;

QLabel* value(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty("role", QStringLiteral("value"));
    return l;
}

const char* const kStyle = R"(
#Panel2 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #dde6f0);
          border-bottom: 1px solid #b7c3d0; }
#Panel2 QLabel#caption { color: #4a5868; }
#Panel2 QLabel[role="value"] { color: #17324d; font-weight: bold; }
#DBText1 { color: #17324d; }
#Panel1 { background: #eef2f6; border-right: 1px solid #c9d2dc; }
#Panel1 QPushButton { text-align: left; padding: 2px 8px; border: 1px solid #c2ccd8; border-radius: 3px;
                      background: #fbfcfd; color: #1d2b38; }
#Panel1 QPushButton:hover:!checked { background: #e2eaf4; }
#Panel1 QPushButton:checked { background: #2f5d8a; border-color: #24496d; color: white; }
#Panel1 QPushButton:disabled { color: #a3abb4; background: #f3f5f7; }
QLabel[role="pageTitle"] { color: #17324d; }
QLabel[role="field"] { background: white; border: 1px solid #c5ccd6; border-radius: 2px; padding: 2px 5px;
                       min-height: 16px; }
QLabel[role="fieldCaption"] { color: #4a5868; }
#EroPanel { background: #c0392b; }
#EroText { color: white; font-weight: bold; }
)";

} // namespace

TEvidente::TEvidente(Database& db, QWidget* parent) : QDialog(parent), m_db(db), m_reloadChapter(new QTimer(this)) {
    setObjectName(QStringLiteral("TEvidente"));
    setWindowTitle(QStringLiteral("Evidenta gospodarii"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(900, 697);
    setStyleSheet(QString::fromLatin1(kStyle));

    // Moves coalesce: the chapter shown is reloaded once, for the position the moves end on.
    m_reloadChapter->setSingleShot(true);
    m_reloadChapter->setInterval(0);
    connect(m_reloadChapter, &QTimer::timeout, this, &TEvidente::But1Click);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int n = 1; n <= RecordWindowState::ChapterCount; ++n)
        PageControl1->addWidget(buildPage(n));

    EroPanel = new QWidget(this);
    EroPanel->setObjectName(QStringLiteral("EroPanel"));
    EroPanel->setAttribute(Qt::WA_StyledBackground);
    EroText = new QLabel(EroPanel);
    EroText->setObjectName(QStringLiteral("EroText"));
    EroText->setAlignment(Qt::AlignCenter);
    auto* eroLayout = new QHBoxLayout(EroPanel);
    eroLayout->setContentsMargins(8, 6, 8, 6);
    eroLayout->addWidget(EroText);
    EroPanel->hide();
    m_errorBand = new QTimer(this);
    m_errorBand->setSingleShot(true);
    m_errorBand->setInterval(BandMs);
    connect(m_errorBand, &QTimer::timeout, this, &TEvidente::StopEroriTimer);

    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(10, 8, 10, 8);
    pages->setSpacing(6);
    pages->addWidget(PageControl1, 1);
    pages->addWidget(EroPanel);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildChapterList());
    body->addLayout(pages, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addLayout(body, 1);

    for (int c = 0; c < int(m_hooks.size()); ++c)
        setCommandHook(static_cast<Command>(c), {});
}

TEvidente::~TEvidente() {
    qApp->removeEventFilter(this);
}

QWidget* TEvidente::buildHeader() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));

    DBText1 = value(QStringLiteral("DBText1"), panel);
    QFont nameFont = DBText1->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.35);
    DBText1->setFont(nameFont);
    DBText1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DBText2 = value(QStringLiteral("DBText2"), panel);
    DBText3 = value(QStringLiteral("DBText3"), panel);
    DBText4 = value(QStringLiteral("DBText4"), panel);
    DBText5 = value(QStringLiteral("DBText5"), panel);
    DBText6 = value(QStringLiteral("DBText6"), panel);
    PozAfis = value(QStringLiteral("PozAfis"), panel);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(4);
    const auto pair = [&](const QString& text, QLabel* v) {
        numbers->addWidget(caption(text, panel));
        numbers->addWidget(v);
        numbers->addSpacing(10);
    };
    pair(QStringLiteral("Localitatea"), DBText2);
    pair(QStringLiteral("TIP"), DBText3);
    pair(QStringLiteral("Volumul"), DBText4);
    numbers->addWidget(caption(QStringLiteral("Pozitia"), panel));
    numbers->addWidget(DBText5);
    numbers->addWidget(caption(QStringLiteral("("), panel));
    numbers->addWidget(DBText6);
    numbers->addWidget(caption(QStringLiteral("pozitii )"), panel));
    numbers->addStretch();

    auto* shown = new QHBoxLayout;
    shown->setSpacing(4);
    shown->addWidget(caption(QStringLiteral("Pozitii afisate:"), panel));
    shown->addWidget(PozAfis);
    shown->addStretch();

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(DBText1);
    left->addLayout(numbers);
    left->addLayout(shown);
    left->addStretch();

    ListaMembriM = new QPlainTextEdit(panel);
    ListaMembriM->setObjectName(QStringLiteral("ListaMembriM"));
    ListaMembriM->setReadOnly(true);
    ListaMembriM->setLineWrapMode(QPlainTextEdit::NoWrap);
    ListaMembriM->setFixedSize(250, 84);
    ListaMembriM->setToolTip(QStringLiteral("Membrii gospodariei"));

    const auto navButton = [&](const QString& name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(panel);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(false);
        b->setFixedSize(30, 26);
        return b;
    };
    NavFirst = navButton(QStringLiteral("NavFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("Prima pozitie"));
    NavPrior =
        navButton(QStringLiteral("NavPrior"), QStyle::SP_MediaSeekBackward, QStringLiteral("Pozitia anterioara"));
    NavNext = navButton(QStringLiteral("NavNext"), QStyle::SP_MediaSeekForward, QStringLiteral("Pozitia urmatoare"));
    NavLast = navButton(QStringLiteral("NavLast"), QStyle::SP_MediaSkipForward, QStringLiteral("Ultima pozitie"));
    connect(NavFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(NavPrior, &QToolButton::clicked, this, [this] { moveTo(SMDBGrid3->currentIndex().row() - 1); });
    connect(NavNext, &QToolButton::clicked, this, [this] { moveTo(SMDBGrid3->currentIndex().row() + 1); });
    connect(NavLast, &QToolButton::clicked, this, [this] { moveTo(m_model->rowCount() - 1); });
    auto* navigator = new QWidget(panel);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(2);
    for (QToolButton* b : {NavFirst, NavPrior, NavNext, NavLast})
        navLayout->addWidget(b);

    CloseBut = commandButton(QStringLiteral("CloseBut"), QStringLiteral("&Inchide"),
                             QStringLiteral("Inchide fereastra."), panel);
    CloseBut->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(navigator);
    right->addStretch();
    right->addWidget(CloseBut);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addWidget(ListaMembriM);
    layout->addLayout(right);
    return panel;
}

QWidget* TEvidente::buildChapterList() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(306);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);

    auto* title = new QLabel(QStringLiteral("Alegeti capitolul de afisat"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addSpacing(4);

    m_chapters = new QButtonGroup(this);
    m_chapters->setExclusive(true);
    for (int n = 1; n <= RecordWindowState::ChapterCount; ++n) {
        auto* b = new QPushButton(QString::fromLatin1(kChapterCaptions[n - 1]), panel);
        b->setObjectName(QStringLiteral("But%1").arg(n));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setToolTip(b->text().trimmed());
        QFont small = b->font();
        small.setPointSizeF(small.pointSizeF() * 0.92);
        b->setFont(small);
        m_chapters->addButton(b, n);
        ChapterButtons << b;
        layout->addWidget(b);
    }
    ChapterButtons.first()->setChecked(true);
    connect(m_chapters, &QButtonGroup::idClicked, this, [this] { But1Click(); });

    Panel9 = new QWidget(panel);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Bar = new QProgressBar(Panel9);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setTextVisible(false);
    Bar->setFixedHeight(12);
    auto* barLayout = new QVBoxLayout(Panel9);
    barLayout->setContentsMargins(0, 6, 0, 0);
    barLayout->addWidget(Bar);
    Panel9->hide();
    layout->addWidget(Panel9);
    layout->addStretch();
    return panel;
}

QWidget* TEvidente::pageFrame(int chapter, QWidget* content) {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("P%1").arg(chapter));
    const RecordPage* recordPage = pageOf(chapter);
    const QString own = recordPage ? recordPage->title() : QString();
    const QString titleText = !own.isEmpty() ? own
                              : chapter == 1 ? QStringLiteral("Lista Gospodariilor")
                              : chapter == 2 ? QStringLiteral("Date de identificare")
                                             : QString::fromLatin1(kChapterCaptions[chapter - 1]).trimmed();
    auto* title = new QLabel(titleText, page);
    title->setObjectName(QStringLiteral("P%1Titlu").arg(chapter));
    title->setProperty("role", QStringLiteral("pageTitle"));
    title->setWordWrap(true); // a long chapter title takes two lines rather than widen the window
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    title->setFont(font);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(title);
    if (content)
        layout->addWidget(content, 1);
    else
        layout->addStretch(1);
    return page;
}

QWidget* TEvidente::buildPage(int chapter) {
    RecordPage* content = RecordPages::make(m_db, chapter);
    if (auto* positions = qobject_cast<PositionsPage*>(content))
        wirePositionsPage(positions);
    if (content) {
        // A wide chapter scrolls inside its page; it does not widen the window.
        content->setMinimumSize(1, 1);
        content->setHost(this);
        m_pages[static_cast<size_t>(chapter)] = content;
    }
    return pageFrame(chapter, content);
}

void TEvidente::wirePositionsPage(PositionsPage* page) {
    m_model = page->model();
    LocalitC = page->LocalitC;
    TipRAC = page->TipRAC;
    VolumC = page->VolumC;
    SMDBGrid3 = page->SMDBGrid3;
    SearchB = page->SearchB;
    AddVolB = page->AddVolB;
    ModiVolB = page->ModiVolB;
    DelVolB = page->DelVolB;
    RenumB = page->RenumB;
    AddPozB = page->AddPozB;
    ModiPozB = page->ModiPozB;
    DelPozB = page->DelPozB;
    AdevBut = page->AdevBut;
    ExportB = page->ExportB;

    // The list is the window's navigation: the frame follows its selectors and its current row.
    for (QComboBox* combo : {LocalitC, TipRAC, VolumC})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { FiltruCombo(combo); });
    SMDBGrid3->installEventFilter(this);
    connect(SMDBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_opening)
            positionChanged();
    });
    connect(SMDBGrid3, &QTableView::doubleClicked, this, [this] {
        if (ModiPozB->isVisibleTo(this) && ModiPozB->isEnabled())
            runCommand(Command::ChangePosition);
    });
    connect(SearchB, &QPushButton::clicked, this, &TEvidente::SerachP);
    connect(AddVolB, &QPushButton::clicked, this, [this] { runCommand(Command::AddVolume); });
    connect(ModiVolB, &QPushButton::clicked, this, [this] { runCommand(Command::ChangeVolume); });
    connect(AddPozB, &QPushButton::clicked, this, [this] { runCommand(Command::AddPosition); });
    connect(ModiPozB, &QPushButton::clicked, this, [this] { runCommand(Command::ChangePosition); });
    connect(DelVolB, &QPushButton::clicked, this, &TEvidente::deleteVolume);
    connect(DelPozB, &QPushButton::clicked, this, &TEvidente::deletePosition);
    connect(RenumB, &QPushButton::clicked, this, &TEvidente::renumber);
}

void TEvidente::setCommandHook(Command command, CommandHook hook) {
    const bool present = static_cast<bool>(hook);
    m_hooks[static_cast<size_t>(command)] = std::move(hook);
    switch (command) {
    case Command::AddVolume:
        AddVolB->setEnabled(present);
        break;
    case Command::ChangeVolume:
        ModiVolB->setEnabled(present);
        break;
    case Command::AddPosition:
        AddPozB->setEnabled(present);
        break;
    case Command::ChangePosition:
        ModiPozB->setEnabled(present);
        break;
    }
}

void TEvidente::prepare(int year) {
    // Centred on the screen, not on the narrow main window it is opened from.
    if (QScreen* screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_reloadChapter->stop();
    m_state.reset();
    m_year = year;
    ApplyReadOnlyMode();
    restartFromFirstLocality();
    m_listJustRead = true;
    ChapterButtons.first()->setChecked(true);
    But1Click();
}

void TEvidente::ShowRecordWindow(int year) {
    prepare(year);
    exec();
}

void TEvidente::done(int result) {
    leavePage();
    m_reloadChapter->stop();
    m_state.CloseChapterData();
    m_opening = true;
    m_model->clear();
    m_opening = false;
    QDialog::done(result);
}

void TEvidente::ApplyReadOnlyMode() {
    // Each page hides its own commands that change the register.
    const bool readOnly = AppState::current().ReadOnlyMode;
    for (RecordPage* page : m_pages)
        if (page)
            page->setReadOnly(readOnly);
}

RecordSelection TEvidente::selection() const {
    RecordSelection s;
    s.localit = LocalitC->currentText();
    s.tipra = TipRAC->currentText();
    s.volum = VolumC->currentText();
    if (const PositionRow* p = currentPosition())
        s.position = *p;
    return s;
}

const PositionRow* TEvidente::currentPosition() const {
    return m_model->row(SMDBGrid3->currentIndex().row());
}

void TEvidente::fillCombo(QComboBox* combo, const QStringList& items, const QString& select) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    // A value that is not listed leaves nothing chosen; with none asked for, the first is chosen.
    combo->setCurrentIndex(select.isNull() ? (items.isEmpty() ? -1 : 0) : combo->findText(select.trimmed()));
}

void TEvidente::FiltruCombo(QComboBox* sender) {
    if (m_refilling)
        return;
    m_refilling = true;
    BeginBusy(2);
    if (sender == LocalitC) {
        fillCombo(TipRAC, numberTexts(Navigation::registerTypes(m_db, LocalitC->currentText())), QString());
        sender = TipRAC;
    }
    StepBusy();
    if (sender == TipRAC)
        fillCombo(VolumC,
                  numberTexts(Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))),
                  QString());
    StepBusy();
    EndBusy();
    m_refilling = false;
    RefreshPositions();
}

void TEvidente::restartFromFirstLocality() {
    fillCombo(LocalitC, Navigation::localities(m_db), QString());
    FiltruCombo(LocalitC);
}

void TEvidente::RefreshPositions() {
    m_state.refreshes().run([this] {
        // A position still listed stays current (a page changed its names); else the first.
        const qint64 current = currentPosition() ? currentPosition()->idid : 0;
        m_opening = true;
        m_model->setRows(Navigation::positions(m_db, LocalitC->currentText(), orZero(TipRAC->currentText()),
                                               orZero(VolumC->currentText())));
        if (m_model->rowCount() > 0)
            SMDBGrid3->setCurrentIndex(m_model->index(std::max(0, m_model->rowOfIdid(current)), 0));
        m_opening = false;

        const bool any = m_model->rowCount() > 0;
        for (int i = 1; i < ChapterButtons.size(); ++i)
            ChapterButtons.at(i)->setEnabled(any);
        PozAfis->setText(QString::number(m_model->rowCount()));
        // With no position left, a chapter page has nothing to show: back to the list.
        if (!any && m_chapters->checkedId() > RecordWindowState::PositionsChapter) {
            ChapterButtons.first()->setChecked(true);
            But1Click();
        }
        positionChanged();
    });
}

void TEvidente::GoToVolume(const QString& localit, const QString& tipra, const QString& volum) {
    m_refilling = true;
    BeginBusy(3);
    fillCombo(LocalitC, Navigation::localities(m_db), localit);
    StepBusy();
    fillCombo(TipRAC, numberTexts(Navigation::registerTypes(m_db, LocalitC->currentText())), tipra);
    StepBusy();
    fillCombo(VolumC,
              numberTexts(Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))),
              volum);
    EndBusy();
    m_refilling = false;
    RefreshPositions();
}

void TEvidente::GoToVolume(const VolumeKey& volume) {
    GoToVolume(volume.localit, QString::number(volume.tipra), QString::number(volume.volum));
}

bool TEvidente::locateIdid(qint64 idid) {
    const int row = m_model->rowOfIdid(idid);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

bool TEvidente::locatePoz(qint64 poz) {
    const int row = m_model->rowOfPoz(poz);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

void TEvidente::moveTo(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = SMDBGrid3->currentIndex();
    SMDBGrid3->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
    SMDBGrid3->scrollTo(SMDBGrid3->currentIndex());
}

void TEvidente::positionChanged() {
    m_state.moves().run([this] {
        leavePage();
        const PositionRow* p = currentPosition();
        showHeader(p);
        ListaMembriM->setPlainText(p ? Navigation::memberLines(m_db, p->idid, m_year).join(u'\n') : QString());
        ListaMembriM->moveCursor(QTextCursor::Start);
        updateNavigator();
        // The page shown belonged to the previous position. A cheap page follows at once; the
        // others are loaded again once the moves stop, so a run of clicks costs one load.
        const int shown = m_chapters->checkedId();
        RecordPage* page = pageOf(shown);
        if (page && page->followsEveryMove()) {
            loadPage(page);
        } else if (shown > RecordWindowState::PositionsChapter) {
            m_state.CloseChapterData();
            m_reloadChapter->start();
        }
    });
}

void TEvidente::showHeader(const PositionRow* p) {
    DBText1->setText(p ? p->numeAf : QString());
    DBText2->setText(p ? p->volume.localit : QString());
    DBText3->setText(p ? QString::number(p->volume.tipra) : QString());
    DBText4->setText(p ? QString::number(p->volume.volum) : QString());
    DBText5->setText(p ? QString::number(p->poz) : QString());
    DBText6->setText(p ? QString::number(p->volume.nrfile) : QString());
}

void TEvidente::updateNavigator() {
    const int row = SMDBGrid3->currentIndex().row();
    const int last = m_model->rowCount() - 1;
    NavFirst->setEnabled(row > 0);
    NavPrior->setEnabled(row > 0);
    NavNext->setEnabled(row >= 0 && row < last);
    NavLast->setEnabled(row >= 0 && row < last);
}

void TEvidente::But1Click() {
    // What is pending on the page shown is saved for its own position before another page
    // comes; a page that refuses keeps the user where he is.
    const int shown = m_state.CurrentChapter();
    if (shown != m_chapters->checkedId() && !leavePage()) {
        if (QAbstractButton* b = m_chapters->button(shown))
            b->setChecked(true);
        return;
    }
    m_state.switchChapter([this] { return m_chapters->checkedId(); }, [this](int n) { return LoadChapter(n); });
}

RecordPage* TEvidente::pageOf(int chapter) const {
    return chapter > 0 && chapter < int(m_pages.size()) ? m_pages[static_cast<size_t>(chapter)] : nullptr;
}

bool TEvidente::loadPage(RecordPage* page) {
    return Guarded(this, [&] { page->load(currentPosition(), m_year); });
}

bool TEvidente::leavePage() {
    RecordPage* page = pageOf(m_state.CurrentChapter());
    bool left = true;
    if (page && !Guarded(this, [&] { left = page->leave(); }))
        left = false;
    return left;
}

bool TEvidente::LoadChapter(int n) {
    // The list is read again, so names changed on other pages (a new head of household) show
    // in it and in the header, on the same position.
    if (n == RecordWindowState::PositionsChapter && !std::exchange(m_listJustRead, false) &&
        !Guarded(this, [&] { RefreshPositions(); }))
        return keepPageShown();
    if (RecordPage* page = pageOf(n); page && !loadPage(page))
        return keepPageShown();
    PageControl1->setCurrentIndex(n - 1);
    const PositionRow* p = currentPosition();
    emit chapterLoaded(n, p ? p->idid : 0);
    return true;
}

bool TEvidente::keepPageShown() {
    // The page that could not be loaded is not shown: the clerk stays on the page he was on,
    // with its button down. Its chapter is loaded again at his next choice.
    if (QAbstractButton* b = m_chapters->button(PageControl1->currentIndex() + 1))
        b->setChecked(true);
    return false;
}

void TEvidente::BeginBusy(int maximum) {
    if (m_state.BeginBusy(maximum)) {
        // Disabling the window takes the focus away; it goes back when the work ends, so a
        // clerk working by keyboard keeps typing where he was.
        m_focusBeforeBusy = QApplication::focusWidget();
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Panel9->show();
    }
    Bar->setRange(0, m_state.busyMaximum());
    Bar->setValue(0);
}

void TEvidente::StepBusy() {
    m_state.StepBusy();
    Bar->setValue(m_state.busyValue());
    // The window repaints, but a click or key meanwhile cannot start a second command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEvidente::EndBusy() {
    if (m_state.EndBusy()) {
        QApplication::restoreOverrideCursor();
        Panel9->hide();
        setEnabled(true);
        if (m_focusBeforeBusy && m_focusBeforeBusy->isVisible() && m_focusBeforeBusy->isEnabled())
            m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
        m_focusBeforeBusy.clear();
    }
}

void TEvidente::ShowCellError(const QString& text) {
    ShowCellErrors({text});
}

void TEvidente::ShowCellErrors(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    // A new message replaces what the band still had to show.
    m_bandQueue = texts;
    for (int i = 0; i < 3; ++i)
        QApplication::beep();
    showNextBandText();
}

void TEvidente::showNextBandText() {
    EroText->setText(m_bandQueue.takeFirst());
    EroPanel->show();
    // Each text of several gets its turn; the last one stays the band's full time.
    m_errorBand->start(m_bandQueue.isEmpty() ? BandMs : BandTurnMs);
}

void TEvidente::StopEroriTimer() {
    if (!m_bandQueue.isEmpty()) {
        QApplication::beep();
        showNextBandText();
        return;
    }
    m_errorBand->stop();
    EroPanel->hide();
}

void TEvidente::focusChapterList() {
    if (QAbstractButton* b = m_chapters->checkedButton())
        b->setFocus(Qt::BacktabFocusReason);
}

void TEvidente::SerachP() {
    if (!m_search)
        m_search = TOmFind::of(m_db, this);
    std::optional<qint64> chosen;
    if (Guarded(this, [&] { chosen = m_search->pick(m_year); }) && chosen)
        Guarded(this, [&] { goToPosition(*chosen); });
}

bool TEvidente::goToPosition(qint64 idid) {
    const std::optional<PositionRow> p = Navigation::position(m_db, idid);
    if (!p)
        return false;
    GoToVolume(VolumeKey{p->volume.localit, p->volume.tipra, p->volume.volum});
    return locateIdid(idid);
}

void TEvidente::applyResult(const CommandResult& result) {
    if (result.done) {
        if (result.goTo) {
            GoToVolume(*result.goTo);
        } else if (Navigation::volumes(m_db, LocalitC->currentText(), wholeNumber(TipRAC->currentText()))
                       .contains(wholeNumber(VolumC->currentText()))) {
            RefreshPositions();
        } else {
            // The volume shown is gone.
            restartFromFirstLocality();
        }
        if (result.idid > 0)
            locateIdid(result.idid);
    }
    Present(this, result.message);
}

namespace {

template <typename Run> void guarded(TEvidente* window, Run run) {
    // A refused statement has undone the command's transaction; the user is told and the list
    // is read again, since what it showed may no longer hold.
    CommandResult result;
    if (Guarded(window, [&] { result = run(); }))
        window->applyResult(result);
    else
        Guarded(window, [&] { window->RefreshPositions(); });
}

} // namespace

void TEvidente::runCommand(Command command) {
    const CommandHook& hook = m_hooks[static_cast<size_t>(command)];
    if (!hook)
        return;
    guarded(this, [&] { return hook(selection()); });
}

void TEvidente::deleteVolume() {
    guarded(this, [&] { return Volumes::deleteVolume(m_db, selection().idvol(), AskMesaj, this); });
}

void TEvidente::deletePosition() {
    guarded(this, [&] { return Positions::deletePosition(m_db, selection().idid(), AskMesaj, this); });
}

void TEvidente::renumber() {
    guarded(this, [&] {
        return Positions::renumberVolumes(m_db, LocalitC->currentText(), TipRAC->currentText(), VolumC->currentText(),
                                          AskMesaj, this);
    });
}

void TEvidente::showEvent(QShowEvent* event) {
    // Escape closes the window wherever the focus is, so the keys are seen before the controls.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void TEvidente::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool TEvidente::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    if (watched == SMDBGrid3 && key->key() == Qt::Key_Delete && DelPozB->isVisibleTo(this)) {
        deletePosition();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
