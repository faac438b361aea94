#include "app/ui/TContor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int Width = 331;
constexpr int Height = 65;

QPointer<TContor>& shared() {
    static QPointer<TContor> contor;
    return contor;
}

void deleteInstance() {
    delete shared().data();
}

// The window the progress window is centred over: the one it disabled, else the main window.
QWidget* anchorWindow(QWidget* remembered) {
    if (remembered && remembered->isVisible())
        return remembered;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

TContor* TContor::instance() {
    QPointer<TContor>& c = shared();
    if (!c) {
        c = new TContor;
        qAddPostRoutine(deleteInstance);
    }
    return c;
}

TContor::TContor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TContor"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(Width, Height);

    // Without a frame of its own the window needs a visible edge.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    frame->setGeometry(0, 0, Width, Height);

    Descr = new QLabel(frame);
    Descr->setObjectName(QStringLiteral("Descr"));
    Descr->setTextFormat(Qt::PlainText);
    QFont bold = Descr->font();
    bold.setBold(true);
    Descr->setFont(bold);

    Bar = new QProgressBar(frame);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Bar->setFormat(QStringLiteral("%p%"));
    Bar->setTextVisible(true);
    Bar->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(Descr);
    layout->addWidget(Bar);
}

void TContor::setText(const QString& text) {
    Descr->setText(text);
}

void TContor::setMaximum(int maximum) {
    Bar->setMaximum(maximum);
}

void TContor::closeEvent(QCloseEvent* event) {
    // Closing it by hand would leave the disabled window disabled; only HideProgress ends it.
    if (event->spontaneous())
        event->ignore();
}

void ShowProgress() {
    TContor* c = TContor::instance();
    c->Bar->setValue(c->Bar->minimum());
    if (c->isVisible())
        return;
    QWidget* active = QApplication::activeWindow();
    if (active == c)
        active = nullptr;
    c->m_disabled = active;
    if (active)
        active->setEnabled(false);
    // Qt shows no cursor of its own over a disabled window, so the hourglass is set for the
    // whole program while the work runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    c->m_busyCursor = true;
    if (QWidget* anchor = anchorWindow(active))
        c->move(anchor->frameGeometry().center() - c->rect().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        c->move(screen->availableGeometry().center() - c->rect().center());
    c->show();
    c->raise();
    // Callers often start working at once; let the window appear first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StepProgress() {
    QProgressBar* bar = TContor::instance()->Bar;
    if (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    QCoreApplication::processEvents();
}

void HideProgress() {
    TContor* c = TContor::instance();
    if (!c->isVisible())
        return;
    c->hide();
    if (c->m_busyCursor) {
        QApplication::restoreOverrideCursor();
        c->m_busyCursor = false;
    }
    if (QWidget* w = c->m_disabled) {
        w->setEnabled(true);
        if (w->isVisible()) {
            w->activateWindow();
            w->setFocus();
        }
    }
    c->m_disabled = nullptr;
}

void TContor::showStage(const QString& stage, int done, int total) {
    TContor* c = instance();
    if (c->Descr->text() != stage)
        c->setText(stage);
    c->setMaximum(qMax(1, total));
    c->Bar->setValue(qBound(0, done, qMax(1, total)));
    QCoreApplication::processEvents();
}
