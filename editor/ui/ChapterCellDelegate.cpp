#include "editor/ui/ChapterCellDelegate.h"

#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterCellEdit.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
// Enough for the widest number a chapter column keeps, and no wider than the value reader takes.
constexpr int NumberLength = 14;
} // namespace

QWidget* ChapterCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const {
    auto* model = qobject_cast<ChapterGridModel*>(const_cast<QAbstractItemModel*>(index.model()));
    if (!model)
        return nullptr;
    const int row = index.row();
    const int column = index.column();
    QPointer<ChapterGridModel> guarded(model);
    auto* edit = new ChapterCellEdit(
        [guarded, row, column](QChar ch) { return guarded && guarded->typed(row, column, ch); }, parent);
    const int width = model->layout().textWidth(column);
    edit->setMaxLength(width > 0 ? width : NumberLength);
    edit->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    return edit;
}

void ChapterCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void ChapterCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A save that rewrites the cell being typed into never takes away what the clerk typed.
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && edit->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void ChapterCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant colour = index.data(ChapterGridModel::ColourRole);
    if (colour.isValid())
        option->backgroundBrush = QColor::fromRgb(static_cast<QRgb>(colour.toUInt()));
}

bool ChapterCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* editor = qobject_cast<QWidget*>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
