#include "app/ui/TForm3.h"

#include "app/ui/Present.h"

#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/SettingsKeys.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TContor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <optional>

namespace {
int key(CommandId c) {
    return static_cast<int>(c);
}
} // namespace

TForm3::TForm3(QWidget* parent, const QList<CommandEntry>& commands) : QMainWindow(parent), m_commands(commands) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Velmora"));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Toolbar"));
    strip->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 8, 2);
    row->setSpacing(2);

    MBut1 = commandButton(CommandId::Evidenta, QStyle::SP_FileDialogDetailedView);
    MButP = commandButton(CommandId::Parcele, QStyle::SP_FileDialogContentsView);
    MBut2 = makeButton(QStringLiteral("Rapoarte"), QStringLiteral("Rapoarte diverse."), QStyle::SP_FileIcon);
    MBut3 = makeButton(QStringLiteral("Utilitare"),
                       QStringLiteral("Operatii cu datele. Sugestii. Explicatii. Legislatie."), QStyle::SP_DriveHDIcon);
    MButAdm = makeButton(QStringLiteral("Administrare"), QStringLiteral("Administrare program."),
                         QStyle::SP_MessageBoxWarning);
    ModelF = makeButton(QStringLiteral("Iesire"), QStringLiteral("Inchide programul."), QStyle::SP_DialogCloseButton);
    for (QToolButton* b : {MBut1, MButP, MBut2, MBut3, MButAdm, ModelF})
        row->addWidget(b);
    row->addStretch(1);

    auto* yearLabel = new QLabel(QStringLiteral("ANUL"), strip);
    QFont big = yearLabel->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    yearLabel->setFont(big);
    Anul = new QComboBox(strip);
    Anul->setObjectName(QStringLiteral("Anul"));
    Anul->addItems(MainRules::years());
    Anul->setEditable(false);
    Anul->setFont(big);
    // The box is white on blue; its open list keeps the ordinary dark-on-light colours so every
    // year stays readable.
    // The list's own delegate lets the style sheet of its view colour the items.
    Anul->setItemDelegate(new QStyledItemDelegate(Anul));
    Anul->setStyleSheet(QStringLiteral("QComboBox { color: white; background: #2f4f7f; padding: 2px 8px; }"
                                       "QComboBox QAbstractItemView { color: black; background: white;"
                                       " selection-color: white; selection-background-color: #2f4f7f; }"));
    row->addWidget(yearLabel);
    row->addWidget(Anul);
    setCentralWidget(strip);

    StatusPanel1 = new QLabel(QStringLiteral("ESC - Iesire din program"), this);
    StatusPanel1->setMinimumWidth(130);
    StatusPanel2 = new QLabel(this);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2, 1);

    PopupMenu1 = buildMenu(CommandPlace::ReportsMenu);
    PopupMenu2 = buildMenu(CommandPlace::UtilitiesMenu);

    connect(MBut1, &QToolButton::clicked, this, [this] { run(CommandId::Evidenta); });
    connect(MButP, &QToolButton::clicked, this, [this] { run(CommandId::Parcele); });
    connect(MBut2, &QToolButton::clicked, this, [this] { openMenuBelow(MBut2, PopupMenu1); });
    connect(MBut3, &QToolButton::clicked, this, [this] { openMenuBelow(MBut3, PopupMenu2); });
    connect(MButAdm, &QToolButton::clicked, this, [this] {
        if (m_administration)
            m_administration();
    });
    connect(ModelF, &QToolButton::clicked, this, &QWidget::close);

    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F12)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, &QWidget::close);
    // Before the first log-in the keys do nothing, as the buttons they stand for are hidden.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        if (m_unlocked)
            MBut1->click();
        else
            QApplication::beep();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        if (m_unlocked)
            MBut2->click();
        else
            QApplication::beep();
    });

    for (QToolButton* b : {MBut1, MButP, MBut2, MBut3})
        b->hide();
    refreshActions();

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    setGeometry(screen.left(), screen.top(), screen.width(), sizeHint().height());
}

QToolButton* TForm3::makeButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setIcon(style()->standardIcon(icon));
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(80, 60);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* TForm3::commandButton(CommandId command, QStyle::StandardPixmap icon) {
    const CommandEntry* e = CommandTable::find(command, m_commands);
    return makeButton(e ? e->caption : QString(), e ? e->hint : QString(), icon);
}

QMenu* TForm3::buildMenu(CommandPlace place) {
    auto* menu = new QMenu(this);
    QMenu* submenu = nullptr;
    for (const CommandEntry* it : CommandTable::at(place, m_commands)) {
        QMenu* target = it->level == 0 ? menu : (submenu ? submenu : menu);
        if (it->isHeading()) {
            submenu = menu->addMenu(it->caption);
            if (it->needsRights)
                m_rightsActions.append(submenu->menuAction());
            continue;
        }
        if (it->level == 0)
            submenu = nullptr;
        QAction* a = target->addAction(it->caption);
        m_actions.insert(key(it->id), a);
        if (it->needsRights)
            m_rightsActions.append(a);
        const CommandId id = it->id;
        connect(a, &QAction::triggered, this, [this, id] { run(id); });
    }
    return menu;
}

void TForm3::openMenuBelow(QToolButton* button, QMenu* menu) {
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TForm3::setHandler(CommandId command, Handler handler) {
    m_handlers.insert(key(command), std::move(handler));
    refreshActions();
}

void TForm3::setDialog(CommandId command, Dialog dialog) {
    m_dialogs.insert(key(command), std::move(dialog));
}

bool TForm3::isAvailable(CommandId command) const {
    if (m_handlers.contains(key(command)))
        return true;
    const CommandEntry* e = CommandTable::find(command, m_commands);
    return e && e->logic;
}

void TForm3::setAdministration(Handler handler) {
    m_administration = std::move(handler);
}

QAction* TForm3::actionFor(CommandId command) const {
    return m_actions.value(key(command), nullptr);
}

void TForm3::refreshActions() {
    const bool readOnly = AppState::current().ReadOnlyMode;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(isAvailable(static_cast<CommandId>(it.key())));
    // A toolbar command whose window is not there yet stays disabled, like the menu items.
    MBut1->setEnabled(isAvailable(CommandId::Evidenta));
    MButP->setEnabled(isAvailable(CommandId::Parcele));
    if (readOnly) {
        for (QAction* a : m_rightsActions)
            a->setEnabled(false);
    }
}

void TForm3::unlock() {
    AppState& s = AppState::current();
    s.LoginPassed = true;
    m_unlocked = true;
    MButAdm->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    for (QToolButton* b : {MBut1, MButP, MBut2, MBut3})
        b->show();
    MButAdm->setVisible(!s.ReadOnlyMode);
    refreshActions();
}

bool TForm3::passesRule(const CommandEntry& e) {
    switch (e.rule) {
    case CommandRule::ReadOnly:
        if (const auto m = CommandTable::refusal(e)) {
            Present(this, *m);
            return false;
        }
        return true;
    case CommandRule::Login:
        if (const auto m = MainRules::loginCheck()) {
            Present(this, *m);
            return false;
        }
        return true;
    case CommandRule::Settings:
        if (const auto m = MainRules::settingsCheck(MButAdm->text())) {
            Present(this, *m);
            if (m_administration)
                m_administration();
            return !MainRules::settingsCheck(MButAdm->text());
        }
        return true;
    case CommandRule::None:
        return true;
    }
    return true;
}

void TForm3::run(CommandId command) {
    const CommandEntry* e = CommandTable::find(command, m_commands);
    if (!e || !passesRule(*e))
        return;
    if (const Handler h = m_handlers.value(key(command)))
        Guarded(this, h);
    else if (e->logic)
        runLogic(*e);
}

void TForm3::runLogic(const CommandEntry& e) {
    CommandRequest request;
    request.db = AppState::current().Db;
    request.year = workingYear();
    request.open = true;
    if (const Dialog dialog = m_dialogs.value(key(e.id)); dialog && !dialog(this, request))
        return;
    TContor::instance()->setText(e.caption);
    ShowProgress();
    const CommandOutcome outcome = CommandTable::run(e, request, &TContor::showStage);
    HideProgress();
    Present(this, outcome.message);
}

void TForm3::setStatusText(const QString& text) {
    StatusPanel2->setText(text);
}

int TForm3::yearIndex() const {
    return Anul->currentIndex();
}

void TForm3::setYearIndex(int index) {
    Anul->setCurrentIndex(index >= 0 && index < Anul->count() ? index : 0);
}

int TForm3::workingYear() const {
    return Anul->currentText().toInt();
}

void TForm3::closeAgreeing() {
    m_agreeToAll = true;
    close();
}

void TForm3::closeEvent(QCloseEvent* event) {
    if (!m_closeDecided) {
        m_closeDecided = true;
        const AppState& s = AppState::current();
        MainRules::CloseState st;
        st.archiveOpen = !s.OpenArchive.isEmpty();
        st.recordButtonVisible = MBut1->isVisibleTo(this);
        st.localWork = QDir::cleanPath(s.DataDir) == QDir::cleanPath(s.LocalDataDir);
        const QString backupDir = SettingsKeys::CaleSalvari.read();
        st.backupDirExists = !backupDir.isEmpty() && backupDir != QLatin1String("-") && QDir(backupDir).exists();
        m_saveOnExit = MainRules::decideSaveOnExit(st, [this](const QString& title, const QString& text) {
            return m_agreeToAll || Mesaj(title, text, MesajDa | MesajNu, MesajQuestion) == MesajResultDa;
        });
    }
    event->accept();
    emit closed();
}
