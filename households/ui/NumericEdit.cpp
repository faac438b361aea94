#include "households/ui/NumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

NumericEdit::NumericEdit(int maxLength, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    // A drop would bypass the key filter.
    setAcceptDrops(false);
    setDragEnabled(false);
}

NumericInput::State NumericEdit::state() const {
    NumericInput::State s;
    s.text = text();
    s.cursor = cursorPosition();
    if (hasSelectedText()) {
        s.selectionStart = selectionStart();
        s.selectionLength = int(selectedText().size());
    }
    return s;
}

void NumericEdit::beep() {
    QApplication::beep();
    emit refused();
}

void NumericEdit::apply(const NumericInput::Outcome& outcome) {
    if (!outcome.accepted) {
        beep();
        return;
    }
    if (outcome.text != text())
        setText(outcome.text);
    deselect();
    setCursorPosition(outcome.cursor);
    if (outcome.beep)
        beep();
}

void NumericEdit::pasteFiltered() {
    if (isReadOnly())
        return;
    apply(filter().paste(state(), QApplication::clipboard()->text()));
}

void NumericEdit::cutFiltered() {
    if (isReadOnly() || !hasSelectedText())
        return;
    const NumericInput::Outcome outcome = filter().type(state(), NumericInput::Backspace);
    if (outcome.accepted)
        copy();
    apply(outcome);
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFiltered();
        return;
    }
    if (event == QKeySequence::Cut) {
        cutFiltered();
        return;
    }
    // Characters go with Backspace only; the other ways of deleting, and undo (which could bring
    // back what the filter never saw), do nothing.
    if (event->key() == Qt::Key_Delete || event == QKeySequence::DeleteStartOfWord ||
        event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteCompleteLine ||
        event == QKeySequence::Undo || event == QKeySequence::Redo) {
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        apply(filter().type(state(), NumericInput::Backspace));
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && typed.size() == 1 && typed.at(0).isPrint()) {
        apply(filter().type(state(), typed.at(0)));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the mouse press that may have brought the focus has placed the caret.
    QPointer<NumericEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->hasFocus())
            self->selectAll();
    });
}

void NumericEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-paste")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, &NumericEdit::pasteFiltered);
        } else if (name == QLatin1String("edit-cut")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, &NumericEdit::cutFiltered);
        } else if (name == QLatin1String("edit-delete") || name == QLatin1String("edit-undo") ||
                   name == QLatin1String("edit-redo")) {
            a->setVisible(false);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}
