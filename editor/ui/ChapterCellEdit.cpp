#include "editor/ui/ChapterCellEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

ChapterCellEdit::ChapterCellEdit(Filter filter, QWidget* parent) : QLineEdit(parent), m_filter(std::move(filter)) {
    setFrame(false);
    // A drop or the context menu's paste would bypass the filter.
    setAcceptDrops(false);
    setDragEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool ChapterCellEdit::acceptsAll(const QString& text) const {
    for (const QChar ch : text) {
        if (!m_filter(ch))
            return false;
    }
    return true;
}

void ChapterCellEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        const QString text = QApplication::clipboard()->text().trimmed();
        if (!text.contains(QLatin1Char('\n')) && acceptsAll(text))
            insert(text);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
        event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (typing && !acceptsAll(text)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ChapterCellEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters are filtered like typed ones.
    if (!event->commitString().isEmpty() && !acceptsAll(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
