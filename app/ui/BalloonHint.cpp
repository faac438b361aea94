#include "app/ui/BalloonHint.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int BalloonWidth = 300;
constexpr int Offset = 10;
constexpr int ShownMs = 5000;

struct Last {
    QString title;
    QString text;
    QPointer<QWidget> control;
};

Last& last() {
    static Last l;
    return l;
}

// One balloon for the whole program; a new hint replaces the one shown.
class Balloon : public QWidget {
public:
    Balloon() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("BalloonHint"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedWidth(BalloonWidth);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        setAutoFillBackground(true);

        m_icon = new QLabel(this);
        m_icon->setFixedSize(16, 16);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("BalloonTitle"));
        m_title->setTextFormat(Qt::PlainText);
        m_title->setForegroundRole(QPalette::ToolTipText);
        QFont bold = m_title->font();
        bold.setBold(true);
        m_title->setFont(bold);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("BalloonText"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setForegroundRole(QPalette::ToolTipText);
        m_text->setWordWrap(true);

        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(m_icon);
        head->addWidget(m_title, 1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 8);
        layout->setSpacing(4);
        layout->addLayout(head);
        layout->addWidget(m_text);

        m_timer.setSingleShot(true);
        m_timer.setInterval(ShownMs);
        connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    }

    void showFor(const QString& title, QStyle::StandardPixmap icon, const QString& text, QWidget* control) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = control ? control->window() : nullptr;
        if (m_window)
            m_window->installEventFilter(this);

        m_icon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(16, 16));
        m_title->setText(title);
        m_text->setText(text);
        adjustSize();

        QPoint at = control ? control->mapToGlobal(QPoint(Offset, Offset)) : QCursor::pos();
        QScreen* screen = control ? control->screen() : QGuiApplication::screenAt(at);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            // Keep the whole balloon readable near a screen edge.
            const QRect area = screen->availableGeometry();
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width() + 1)));
            at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height() + 1)));
        }
        move(at);
        show();
        raise();
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QPainter p(this);
        p.setPen(palette().color(QPalette::ToolTipText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent*) override { hide(); }
    // A balloon must not outlive the window of its control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            hide();
        return false;
    }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }

private:
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QTimer m_timer;
    QPointer<QWidget> m_window;
};

QPointer<Balloon>& shared() {
    static QPointer<Balloon> b;
    return b;
}

void deleteBalloon() {
    delete shared().data();
}

void showBalloon(const QString& title, QStyle::StandardPixmap icon, const QString& text, QWidget* control) {
    last() = {title, text, control};
    QPointer<Balloon>& b = shared();
    if (!b) {
        b = new Balloon;
        qAddPostRoutine(deleteBalloon);
    }
    b->showFor(title, icon, text, control);
}

} // namespace

void ShowProblemHint(const QString& text, QWidget* control) {
    showBalloon(QStringLiteral("Problema !"), QStyle::SP_MessageBoxCritical, text, control);
}

void ShowWarningHint(const QString& text, QWidget* control) {
    showBalloon(QStringLiteral("Atentie!"), QStyle::SP_MessageBoxWarning, text, control);
}

QString BalloonHooks::lastTitle() {
    return last().title;
}

QString BalloonHooks::lastText() {
    return last().text;
}

QWidget* BalloonHooks::lastControl() {
    return last().control;
}

void BalloonHooks::reset() {
    last() = {};
}
