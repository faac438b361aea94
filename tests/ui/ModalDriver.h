#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal window as soon as it runs, so a test can drive a dialog that has its
// own event loop. A modal window still open when the time runs out is rejected, so a failing
// test ends instead of hanging.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(QWidget*)> action, int timeoutMs = 5000)
        : m_action(std::move(action)), m_deadline(timeoutMs) {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &ModalDriver::poll);
        m_poll.start();
    }

    bool acted() const { return m_acted; }
    bool timedOut() const { return m_timedOut; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!m_acted && modal && modal->isVisible()) {
            m_acted = true;
            m_target = modal;
            m_action(modal);
        }
        if (m_acted && (!m_target || !m_target->isVisible())) {
            m_poll.stop();
            return;
        }
        if (m_deadline.hasExpired()) {
            m_poll.stop();
            if (auto* dialog = qobject_cast<QDialog*>(m_acted ? m_target.data() : modal)) {
                m_timedOut = true;
                dialog->reject();
            }
        }
    }

    std::function<void(QWidget*)> m_action;
    QDeadlineTimer m_deadline;
    QTimer m_poll;
    QPointer<QWidget> m_target;
    bool m_acted = false;
    bool m_timedOut = false;
};
