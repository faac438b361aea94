#include "editor/ui/TEvidente.h"

#include "app/AppState.h"
#include "app/ui/FormControls.h"
#include "app/ui/Present.h"
#include "register/Navigation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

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

TEvidente::TEvidente(Database& db, const QList<RecordPageEntry>& pages, QWidget* parent)
    : QDialog(parent), m_db(db), m_reloadChapter(new QTimer(this)) {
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
    for (int i = 0; i < pages.size(); ++i) {
        RecordPage* page = pages.at(i).page;
        m_pages << page;
        if (page) {
            // A wide chapter scrolls inside its page; it does not widen the window.
            page->setMinimumSize(1, 1);
            page->setHost(this);
            if (!m_list && page->list()) {
                m_list = page->list();
                m_listChapter = i + 1;
            }
        }
        PageControl1->addWidget(pageFrame(i + 1, pages.at(i)));
    }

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

    auto* shown = new QVBoxLayout;
    shown->setContentsMargins(10, 8, 10, 8);
    shown->setSpacing(6);
    shown->addWidget(PageControl1, 1);
    shown->addWidget(EroPanel);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildChapterList(pages));
    body->addLayout(shown, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addLayout(body, 1);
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
    connect(NavPrior, &QToolButton::clicked, this, [this] { moveTo(m_list ? m_list->currentRow() - 1 : -1); });
    connect(NavNext, &QToolButton::clicked, this, [this] { moveTo(m_list ? m_list->currentRow() + 1 : -1); });
    connect(NavLast, &QToolButton::clicked, this, [this] { moveTo(m_list ? m_list->rowCount() - 1 : -1); });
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

QWidget* TEvidente::buildChapterList(const QList<RecordPageEntry>& pages) {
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
    for (int n = 1; n <= pages.size(); ++n) {
        auto* b = new QPushButton(pages.at(n - 1).caption, panel);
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
    if (!ChapterButtons.isEmpty())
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

QWidget* TEvidente::pageFrame(int chapter, const RecordPageEntry& entry) {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("P%1").arg(chapter));
    const QString own = entry.page ? entry.page->title() : QString();
    const QString titleText = !own.isEmpty() ? own : !entry.title.isEmpty() ? entry.title : entry.caption.trimmed();
    QWidget* content = entry.page;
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
    if (m_list)
        m_list->restart();
    m_listJustRead = true;
    if (QAbstractButton* b = m_chapters->button(m_listChapter ? m_listChapter : 1))
        b->setChecked(true);
    But1Click();
}

void TEvidente::openAt(int year, qint64 idid, int chapter) {
    prepare(year);
    if (goToPosition(idid) && chapter > 0) {
        QAbstractButton* b = m_chapters->button(chapter);
        if (b && b->isEnabled())
            b->click();
    }
    exec();
}

void TEvidente::ShowRecordWindow(int year) {
    prepare(year);
    exec();
}

void TEvidente::done(int result) {
    leavePage();
    m_reloadChapter->stop();
    m_state.CloseChapterData();
    if (m_list)
        m_list->clear();
    QDialog::done(result);
}

void TEvidente::ApplyReadOnlyMode() {
    const bool readOnly = AppState::current().ReadOnlyMode;
    for (RecordPage* page : m_pages)
        if (page)
            page->setReadOnly(readOnly);
}

const PositionRow* TEvidente::currentPosition() const {
    return m_list ? m_list->currentPosition() : nullptr;
}

void TEvidente::RefreshPositions() {
    if (m_list)
        m_list->refresh();
}

void TEvidente::listRead() {
    const int count = m_list ? m_list->rowCount() : 0;
    const bool any = count > 0;
    for (int n = 1; n <= ChapterButtons.size(); ++n)
        if (n != m_listChapter)
            ChapterButtons.at(n - 1)->setEnabled(any);
    PozAfis->setText(QString::number(count));
    // With no position left, a chapter page has nothing to show: back to the list.
    if (!any && m_chapters->checkedId() != m_listChapter) {
        if (QAbstractButton* b = m_chapters->button(m_listChapter)) {
            b->setChecked(true);
            But1Click();
        }
    }
}

void TEvidente::moveTo(int row) {
    if (m_list)
        m_list->moveTo(row);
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
        } else if (shown != m_listChapter) {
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
    const int row = m_list ? m_list->currentRow() : -1;
    const int last = m_list ? m_list->rowCount() - 1 : -1;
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
    return chapter > 0 && chapter <= m_pages.size() ? m_pages.at(chapter - 1) : nullptr;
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
    if (n == m_listChapter && !std::exchange(m_listJustRead, false) && !Guarded(this, [&] { RefreshPositions(); }))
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

bool TEvidente::goToPosition(qint64 idid) {
    return m_list && m_list->locate(idid);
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
    return QDialog::eventFilter(watched, event);
}
