#include "app/ui/EnterChain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

EnterChain::EnterChain(QWidget* dialog, QList<QWidget*> chain, bool lastFieldPresses)
    : QObject(dialog), m_dialog(dialog), m_chain(std::move(chain)), m_lastFieldPresses(lastFieldPresses) {
    for (QWidget* w : m_chain) {
        w->installEventFilter(this);
        // An editable list receives its keys in the edit inside it.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

QWidget* EnterChain::nextOf(QWidget* from) const {
    for (qsizetype i = m_chain.indexOf(from) + 1; i < m_chain.size(); ++i) {
        QWidget* next = m_chain.at(i);
        if (next->isVisibleTo(m_dialog) && next->isEnabled())
            return next;
    }
    return nullptr;
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* field = qobject_cast<QWidget*>(watched);
            if (field && !m_chain.contains(field))
                field = field->parentWidget();
            if (field && field != m_chain.constLast() && m_chain.contains(field)) {
                QWidget* next = nextOf(field);
                auto* button = qobject_cast<QAbstractButton*>(next);
                if (m_lastFieldPresses && button && next == m_chain.constLast())
                    button->click();
                else if (next)
                    next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
