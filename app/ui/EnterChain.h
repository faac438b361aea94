#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Enter moves a dialog's focus to the next field of a fixed chain, as clerks typing all day
// expect; the last control of the chain (the save button) is left to press itself on Enter.
// Hidden and disabled fields are skipped. With `lastFieldPresses`, Enter on the last field that
// can take the focus presses that control at once, so the dialog saves without a second Enter.
class EnterChain : public QObject {
public:
    EnterChain(QWidget* dialog, QList<QWidget*> chain, bool lastFieldPresses = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next field after `from` that can take the focus; null when there is none.
    QWidget* nextOf(QWidget* from) const;

    QWidget* m_dialog;
    QList<QWidget*> m_chain;
    bool m_lastFieldPresses;
};
