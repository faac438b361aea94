#pragma once

#include <QStyledItemDelegate>

// The one delegate of every chapter grid: it paints the cell colours the rules give, edits a
// cell through the rules' character filter, and hands the finished text to the model, which
// normalises it. Enter takes the value and asks the grid to move down.
class ChapterCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    // Enter finished the edit: the grid moves to the row below.
    void enterPressed();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;
};
