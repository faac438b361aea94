#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Enter moves a dialog's focus to the next field of a fixed chain, as clerks typing all day
// expect; the last control of the chain (the save button) is left to press itself on Enter.
// Hidden and disabled fields are skipped.
class EnterChain : public QObject {
public:
    EnterChain(QWidget* dialog, QList<QWidget*> chain);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusNext(QWidget* from);

    QWidget* m_dialog;
    QList<QWidget*> m_chain;
};
