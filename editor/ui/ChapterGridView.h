#pragma once

#include <QTableView>

class ChapterGridModel;
class ChapterCellDelegate;

// The table of a chapter grid: fixed rows and columns, multi-level column titles, the first
// columns (labels and codes) kept in view while a wide chapter scrolls sideways, and the keys a
// clerk expects: typing replaces the cell, Enter takes the value and goes down, the arrows move,
// Delete and Backspace empty the cell, Tab walks the cells and leaves the grid after the last
// one (Shift+Tab before the first one). Typing into a cell that may not be edited asks the model
// why, so the reason reaches the band.
class ChapterGridView : public QTableView {
    Q_OBJECT
public:
    explicit ChapterGridView(QWidget* parent = nullptr);

    // The grid's model and delegate, its header rows, and how many leading columns stay in view.
    void setChapter(ChapterGridModel* model, ChapterCellDelegate* delegate, int headerLevels, int frozenColumns);
    void setEditable(bool editable);
    // Takes the value of a cell being edited, as if the user had pressed Enter without moving.
    void finishEditing();
    void setColumnWidthAll(int column, int width);
    // The first cell the clerk may type into (the first value cell when none may be typed into).
    void goToFirstTypeable();

    QTableView* frozenView() const { return m_frozen; }

signals:
    // Shift+Tab on the first cell: the keyboard leaves the grid backwards.
    void leftBackward();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    // Letters never jump to a row that starts with them: a grid is typed into, not searched.
    void keyboardSearch(const QString&) override {}

private:
    void moveDown();
    bool isLastCell(const QModelIndex& index) const;
    bool isFirstCell(const QModelIndex& index) const;
    // Tab past the last cell or Shift+Tab before the first: the keyboard leaves the grid.
    bool leaveAt(bool next);
    int frozenWidth() const;
    void placeFrozen();

    ChapterGridModel* m_model = nullptr;
    QTableView* m_frozen = nullptr;
    int m_frozenColumns = 0;
};
