#include "editor/ui/ChapterPage.h"

#include "app/AppState.h"
#include "app/SettingsKeys.h"
#include "app/ui/Present.h"
#include "editor/CellRules.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ui/Cap11Pictures.h"
#include "editor/ui/ChapterCellDelegate.h"
#include "editor/ui/ChapterGridView.h"
#include "editor/ui/ChapterHeaderView.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QLabel* titleBand(const QStringList& lines, QWidget* parent) {
    auto* l = new QLabel(lines.join(QLatin1Char('\n')), parent);
    l->setObjectName(QStringLiteral("TitleBand"));
    l->setStyleSheet(QStringLiteral("QLabel { background-color: #%1; color: white; font-weight: bold; padding: 4px; }")
                         .arg(CellRules::TitleColour, 6, 16, QLatin1Char('0')));
    l->setWordWrap(true);
    return l;
}

// Painting stays off while a load writes hundreds of cells; the grid repaints once at the end.
class PaintingSuspended {
public:
    explicit PaintingSuspended(QWidget* w) : m_w(w), m_was(w->updatesEnabled()) { m_w->setUpdatesEnabled(false); }
    ~PaintingSuspended() { m_w->setUpdatesEnabled(m_was); }
    PaintingSuspended(const PaintingSuspended&) = delete;
    PaintingSuspended& operator=(const PaintingSuspended&) = delete;

private:
    QWidget* m_w;
    bool m_was;
};

} // namespace

ChapterPage::ChapterPage(Database& db, int chapter, QWidget* parent)
    : RecordPage(parent), m_db(db), m_layout(ChapterLayout::forChapter(chapter)) {
    if (!m_layout)
        throw std::out_of_range("no chapter grid " + std::to_string(chapter));
    setObjectName(QStringLiteral("P%1").arg(chapter));
    m_model = new ChapterGridModel(*m_layout, this);
    m_delegate = new ChapterCellDelegate(this);
    m_view = new ChapterGridView(this);
    m_view->setObjectName(m_layout->grid);
    // The owner column of chapter 2c is typed, so only grids that open with labels freeze them.
    const int frozen = m_layout->columns.first().kind == CellKind::Label ? 2 : 0;
    m_view->setChapter(m_model, m_delegate, m_layout->headerLevels, frozen);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addWidget(titleBand(m_layout->title, this));
    for (const QString& note : m_layout->notes) {
        // A note longer than the page goes on to a second line instead of being cut.
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        box->addWidget(label);
    }
    box->addWidget(m_view, 1);
    // A chapter wider than the page says that its columns go on to the right.
    m_scrollHint = new QLabel(
        QStringLiteral("Tabelul are si alte coloane la dreapta: folositi bara de derulare de jos sau sagetile."), this);
    m_scrollHint->setObjectName(QStringLiteral("ScrollHint"));
    m_scrollHint->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; font-weight: bold; }"));
    m_scrollHint->setWordWrap(true);
    m_scrollHint->hide();
    box->addWidget(m_scrollHint);
    connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ChapterPage::updateScrollHint);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ChapterPage::updateScrollHint);
    if (m_layout->pictures) {
        m_pictureLabel = new QLabel(this);
        m_pictureLabel->setObjectName(QStringLiteral("Cap11Fisier"));
        box->addWidget(m_pictureLabel);
        m_pictures = new Cap11Pictures(db, m_pictureLabel, this);
        box->addWidget(m_pictures);
        connect(m_pictures, &Cap11Pictures::fileChanged, this, [this](const QString& file) { m_picture = file; });
    }
    sizeColumns();

    m_saveTime = new QTimer(this);
    m_saveTime->setObjectName(QStringLiteral("SaveTime"));
    m_saveTime->setSingleShot(true);
    m_saveTime->setInterval(SaveDelayMs);
    connect(m_saveTime, &QTimer::timeout, this, &ChapterPage::SalvareGrila);
    connect(m_model, &ChapterGridModel::valueAccepted, this, &ChapterPage::accepted);
    connect(m_model, &ChapterGridModel::cellError, this, &ChapterPage::showCellError);
    connect(m_view, &ChapterGridView::leftBackward, this, [this] {
        if (RecordHost* h = host())
            h->focusChapterList();
    });
    applyReadOnly();
}

ChapterPage::~ChapterPage() = default;

void ChapterPage::sizeColumns() {
    const QFontMetrics fm = fontMetrics();
    const int number = fm.horizontalAdvance(QStringLiteral("000000.000")) + 8;
    int labelWidth = fm.horizontalAdvance(QStringLiteral("Categoria de teren")) + 12;
    for (const GridRow& r : m_layout->rows)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(r.label) + 12);
    m_labelFullWidth = labelWidth;
    labelWidth = std::min(labelWidth, fm.averageCharWidth() * 40);
    m_labelMinWidth = labelWidth;
    for (int c = 0; c < m_layout->columns.size(); ++c) {
        int w = number;
        switch (m_layout->columns.at(c).kind) {
        case CellKind::Label:
            w = labelWidth;
            break;
        case CellKind::Code:
            w = fm.horizontalAdvance(QStringLiteral("cod000")) + 8;
            break;
        case CellKind::Text:
            w = fm.averageCharWidth() * (c == 0 ? 28 : 18);
            break;
        case CellKind::AreaHa:
            w = fm.horizontalAdvance(QStringLiteral("000000")) + 12;
            break;
        case CellKind::AreaAri:
            w = fm.horizontalAdvance(QStringLiteral("00.00")) + 16;
            break;
        case CellKind::Unit:
            w = fm.horizontalAdvance(QStringLiteral("U.M.00")) + 8;
            break;
        default:
            break;
        }
        m_view->setColumnWidthAll(c, w);
    }
    // Titles such as "Alte local." or "in grupa II, > 20 ani" are read whole.
    if (auto* header = qobject_cast<ChapterHeaderView*>(m_view->horizontalHeader()))
        header->fitTitles(m_layout->columns.first().kind == CellKind::Label ? 2 : 0);
}

// A narrow chapter gives its spare width to the labels, so they are read whole where they fit.
void ChapterPage::fitLabelColumn() {
    if (m_layout->columns.first().kind != CellKind::Label)
        return;
    int others = 0;
    for (int c = 1; c < m_layout->columns.size(); ++c)
        others += m_view->columnWidth(c);
    // Room is kept for the vertical scroll bar, which may appear only once the grid is laid out.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int room = width() - 2 * m_view->frameWidth() - bar - others;
    m_view->setColumnWidthAll(0, std::clamp(room, m_labelMinWidth, std::max(m_labelMinWidth, m_labelFullWidth)));
}

void ChapterPage::updateScrollHint() {
    const QScrollBar* bar = m_view->horizontalScrollBar();
    m_scrollHint->setVisible(bar->maximum() > 0 && bar->value() < bar->maximum());
}

void ChapterPage::resizeEvent(QResizeEvent* event) {
    RecordPage::resizeEvent(event);
    fitLabelColumn();
}

void ChapterPage::load(const PositionRow* position, int year) {
    m_view->finishEditing();
    // A value still waiting for its save belongs to the position shown until now.
    if (savePending())
        SalvareGrila();
    applyReadOnly();
    m_idid = position ? position->idid : 0;
    m_logPrefix = position ? ChapterSave::logPrefix(*position) : QString();
    m_year = year;
    m_picture.clear();
    m_model->setAutoArenda(SettingsKeys::AutoArenda.read() != QLatin1String("NU"));
    {
        PaintingSuspended suspended(this);
        if (!position) {
            m_model->beginLoad();
            m_model->clearValues();
            m_model->endLoad();
        } else {
            const BusySpell busy(host(), 2);
            m_picture = ChapterLoad::LoadChapter(m_db, *m_model, m_idid, year).picture;
            busy.step();
        }
    }
    // A chapter opens on the first cell the clerk may type into, not on a computed total.
    if (!m_view->currentIndex().isValid())
        m_view->goToFirstTypeable();
    if (m_pictureLabel)
        m_pictureLabel->setText(m_picture);
    if (m_pictures)
        m_pictures->load(m_idid, m_year, m_picture);
}

bool ChapterPage::leave() {
    // A value still in its editor is taken, and a value waiting for the timer is saved now, for
    // the position and chapter it was typed for; a failed save has said so and lets the user go.
    m_view->finishEditing();
    if (savePending())
        SalvareGrila();
    return true;
}

void ChapterPage::accepted(int row, int column) {
    m_editedRow = row;
    m_editedCol = column;
    if (m_idid != 0)
        m_saveTime->start();
    emit valueAccepted(row, column);
}

bool ChapterPage::savePending() const {
    return m_saveTime->isActive();
}

bool ChapterPage::SalvareGrila() {
    m_saveTime->stop();
    if (m_idid == 0)
        return true;
    // One save at a time: one asked for while a save shows its message runs after it, with the
    // cell accepted last.
    bool saved = true;
    m_saves.run([&] { saved = saveOnce() && saved; });
    return saved;
}

bool ChapterPage::saveOnce() {
    // The save is one statement and its commit: it runs without the busy bar and lets no event
    // in, so the window keeps the keyboard and the keys typed meanwhile wait, in order, for the
    // cell they were typed into.
    ChapterSave::Result result;
    const bool saved = Guarded(
        window(),
        [&] {
            result = ChapterSave::SalvareGrila(m_db, *m_model, m_idid, m_year, m_editedRow, m_editedCol, m_logPrefix);
        },
        [&](const std::exception& e) {
            // Nothing of the change is kept, so the grid goes back to what the table holds: the
            // clerk sees what is stored, and the next value is saved without the refused one.
            Guarded(window(), [&] { ChapterLoad::LoadChapter(m_db, *m_model, m_idid, m_year); });
            return ChapterSave::failureMessage(e);
        });
    if (!saved)
        return false;
    if (!result.warnings.isEmpty()) {
        if (RecordHost* h = host())
            h->ShowCellErrors(result.warnings);
    }
    return true;
}

void ChapterPage::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    applyReadOnly();
}

void ChapterPage::applyReadOnly() {
    const bool readOnly = m_readOnly || AppState::current().ReadOnlyMode;
    if (readOnly)
        m_view->finishEditing();
    m_model->setReadOnly(readOnly);
    m_view->setEditable(!readOnly);
    if (m_pictures)
        m_pictures->setReadOnly(readOnly);
}

void ChapterPage::showCellError(const QString& text) {
    if (RecordHost* h = host())
        h->ShowCellError(text);
}
