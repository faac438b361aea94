#include "editor/ui/ChapterGridView.h"

#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterCellDelegate.h"
#include "editor/ui/ChapterHeaderView.h"

#include <QKeyEvent>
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
    if (m_frozen && cursorAction == MoveLeft && current.isValid()) {
        const int x = visualRect(current).topLeft().x();
        if (x < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth());
    }
    return current;
}

void ChapterGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!m_frozen || index.column() >= m_frozenColumns)
        QTableView::scrollTo(index, hint);
}
