#include "editor/ui/ChapterGridView.h"

#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterCellDelegate.h"
#include "editor/ui/ChapterHeaderView.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>

namespace {
constexpr auto EditKeys =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

void setUpTable(QTableView* v, int headerLevels) {
    v->setHorizontalHeader(new ChapterHeaderView(headerLevels, v));
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideRight);
}
} // namespace

ChapterGridView::ChapterGridView(QWidget* parent) : QTableView(parent) {
    setTabKeyNavigation(true);
}

void ChapterGridView::setChapter(ChapterGridModel* model, ChapterCellDelegate* delegate, int headerLevels,
                                 int frozenColumns) {
    m_model = model;
    setUpTable(this, headerLevels);
    setModel(model);
    setItemDelegate(delegate);
    setEditTriggers(EditKeys);
    connect(delegate, &ChapterCellDelegate::enterPressed, this, &ChapterGridView::moveDown);

    m_frozenColumns = frozenColumns;
    if (frozenColumns <= 0)
        return;
    // The label columns are a second table laid over the left edge, sharing the model and the
    // selection, scrolled only up and down with the grid.
    m_frozen = new QTableView(this);
    setUpTable(m_frozen, headerLevels);
    m_frozen->setModel(model);
    // A delegate of its own: the frozen labels are never edited, and the grid's delegate talks
    // to the grid alone.
    m_frozen->setItemDelegate(new ChapterCellDelegate(m_frozen));
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    for (int c = frozenColumns; c < model->columnCount(); ++c)
        m_frozen->setColumnHidden(c, true);
    viewport()->stackUnder(m_frozen);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on a label shows the row's first value cell as current in the grid.
    connect(m_frozen, &QTableView::clicked, this, [this](const QModelIndex& i) {
        setFocus();
        setCurrentIndex(m_model->index(i.row(), m_frozenColumns));
    });
    m_frozen->show();
    placeFrozen();
}

void ChapterGridView::setColumnWidthAll(int column, int width) {
    setColumnWidth(column, width);
    if (m_frozen && column < m_frozenColumns) {
        m_frozen->setColumnWidth(column, width);
        placeFrozen();
    }
}

void ChapterGridView::setEditable(bool editable) {
    setEditTriggers(editable ? EditKeys : QAbstractItemView::NoEditTriggers);
}

void ChapterGridView::finishEditing() {
    if (state() != EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) {
        for (QWidget* w = focusWidget(); w; w = w->parentWidget()) {
            if (w->parentWidget() == viewport()) {
                editor = w;
                break;
            }
        }
    }
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ChapterGridView::goToFirstTypeable() {
    if (!m_model || m_model->rowCount() == 0)
        return;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        for (int c = m_frozenColumns; c < m_model->columnCount(); ++c) {
            if (m_model->flags(m_model->index(r, c)) & Qt::ItemIsEditable) {
                setCurrentIndex(m_model->index(r, c));
                return;
            }
        }
    }
    setCurrentIndex(m_model->index(0, std::min(m_frozenColumns, m_model->columnCount() - 1)));
}

bool ChapterGridView::isLastCell(const QModelIndex& index) const {
    return index.isValid() && index.row() == model()->rowCount() - 1 && index.column() == model()->columnCount() - 1;
}

bool ChapterGridView::isFirstCell(const QModelIndex& index) const {
    return index.isValid() && index.row() == 0 && index.column() <= m_frozenColumns;
}

bool ChapterGridView::leaveAt(bool next) {
    const QModelIndex current = currentIndex();
    if (next ? !isLastCell(current) : !isFirstCell(current))
        return false;
    if (!next && isSignalConnected(QMetaMethod::fromSignal(&ChapterGridView::leftBackward)))
        emit leftBackward();
    else
        QAbstractScrollArea::focusNextPrevChild(next);
    return true;
}

bool ChapterGridView::focusNextPrevChild(bool next) {
    // Tab walks the cells but does not wrap around: after the last cell it goes on to the
    // window's next control, and Shift+Tab before the first one goes back.
    if (state() != EditingState && leaveAt(next))
        return true;
    return QTableView::focusNextPrevChild(next);
}

void ChapterGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell's editor: its value is taken, and past the last cell the keyboard leaves.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) &&
        (next ? isLastCell(currentIndex()) : isFirstCell(currentIndex()))) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        leaveAt(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void ChapterGridView::moveDown() {
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(current.row() + 1, current.column()));
}

void ChapterGridView::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        moveDown();
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (state() != EditingState && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        event->modifiers() == Qt::NoModifier && current.isValid() && m_model &&
        editTriggers() != QAbstractItemView::NoEditTriggers) {
        // The cell is emptied as if the clerk had typed nothing into it: the chapter saves 0.
        m_model->clearCell(current.row(), current.column());
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (typing && current.isValid() && m_model && editTriggers() != QAbstractItemView::NoEditTriggers) {
        // A refused first character opens no editor; for a cell that may not be edited the
        // user still learns why.
        const bool editable = m_model->flags(current) & Qt::ItemIsEditable;
        if (!m_model->typed(current.row(), current.column(), text.at(0)) || !editable) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

bool ChapterGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (m_model && index.isValid() && (trigger == DoubleClicked || trigger == EditKeyPressed) &&
        editTriggers() != QAbstractItemView::NoEditTriggers && !(m_model->flags(index) & Qt::ItemIsEditable))
        m_model->editRefused(index.row(), index.column());
    return QTableView::edit(index, trigger, event);
}

int ChapterGridView::frozenWidth() const {
    int w = 0;
    for (int c = 0; c < m_frozenColumns; ++c)
        w += columnWidth(c);
    return w;
}

void ChapterGridView::placeFrozen() {
    if (!m_frozen)
        return;
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
    if (auto* header = qobject_cast<ChapterHeaderView*>(horizontalHeader()))
        header->setCoveredWidth(frozenWidth());
}

void ChapterGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

void ChapterGridView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozen();
}

QModelIndex ChapterGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // The cursor never goes under the frozen labels: it stops at the first value column, and
    // the grid scrolls so that the cell is not hidden behind them.
    if (m_frozen && current.isValid() && current.column() < m_frozenColumns)
        current = model()->index(current.row(), m_frozenColumns);
    return current;
}

void ChapterGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (m_frozen && index.column() < m_frozenColumns)
        return;
    QTableView::scrollTo(index, hint);
    // A cell the table brought into view at its left edge would lie under the frozen labels
    // (Left, Home, Ctrl+Home): the grid scrolls on until the cell shows beside them.
    if (m_frozen && index.isValid()) {
        const int x = visualRect(index).left();
        if (x < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth());
    }
}
