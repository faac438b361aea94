#include "households/ui/TCNPEdit.h"

#include "households/CnpCheck.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QKeyEvent>

TCNPEdit::TCNPEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(13);
}

bool TCNPEdit::GetCorect() const {
    return CnpCheck::GetCorect(text(), m_acceptGol);
}

QString TCNPEdit::GetSex() const {
    return CnpCheck::GetSex(text());
}

QDate TCNPEdit::GetNascutLa() const {
    return CnpCheck::GetNascutLa(text());
}

void TCNPEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Focus movement, Enter and Escape belong to the dialog.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // The caret may still move.
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (isReadOnly())
        return;
    QString t = text();
    int caret = cursorPosition();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (hasSelectedText()) {
            caret = selectionStart();
            t.remove(caret, selectedText().size());
        } else if (key == Qt::Key_Backspace && caret > 0) {
            t.remove(--caret, 1);
        } else if (key == Qt::Key_Delete && caret < t.size()) {
            t.remove(caret, 1);
        }
        setText(t);
        setCursorPosition(caret);
        return;
    }
    // The digits of the numeric keypad arrive with the keypad modifier and the same key codes.
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return;
    const QChar digit = QLatin1Char(static_cast<char>('0' + (key - Qt::Key_0)));
    if (hasSelectedText()) {
        caret = selectionStart();
        t.remove(caret, selectedText().size());
    }
    if (t == QLatin1String("0")) {
        t.clear();
        caret = 0;
    }
    if (t.size() >= maxLength() || (caret < t.size() && t.at(caret) == QLatin1Char('-'))) {
        setText(t);
        setCursorPosition(std::min(caret, static_cast<int>(t.size())));
        return;
    }
    t.insert(caret, digit);
    setText(t);
    setCursorPosition(caret + 1);
}

void TCNPEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept(); // composed text would bypass the key handling
}

void TCNPEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept(); // no paste of arbitrary text
}
