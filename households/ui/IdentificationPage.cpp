#include "households/ui/IdentificationPage.h"

#include "app/ui/Present.h"
#include "editor/IdentificationLayout.h"
#include "households/ui/TModiIdentif.h"
#include "households/ui/TModiIdentif2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

IdentificationPage::IdentificationPage(Database& db, QWidget* parent) : RecordPage(parent), m_db(db) {
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 4, 0);
    contentLayout->setSpacing(8);

    for (const IdentificationLayout::Block& block : IdentificationLayout::blocks()) {
        QWidget* panel = m_panels.value(block.panel);
        if (!panel) {
            panel = new QWidget(content);
            panel->setObjectName(block.panel);
            auto* panelLayout = new QVBoxLayout(panel);
            panelLayout->setContentsMargins(0, 0, 0, 0);
            panelLayout->setSpacing(8);
            m_panels.insert(block.panel, panel);
            contentLayout->addWidget(panel);
        }
        auto* box = new QGroupBox(block.title, panel);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        for (int c = 0; c < IdentificationLayout::Columns; ++c)
            grid->setColumnStretch(c, 1);
        int line = 0;
        int column = 0;
        for (const IdentificationLayout::Field& f : block.fields) {
            if (column + f.span > IdentificationLayout::Columns) {
                ++line;
                column = 0;
            }
            auto* cell = new QWidget(box);
            auto* cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setSpacing(1);
            auto* title = new QLabel(f.caption, cell);
            title->setObjectName(QStringLiteral("caption"));
            title->setProperty("role", QStringLiteral("fieldCaption"));
            auto* v = new QLabel(cell);
            v->setObjectName(f.column);
            v->setProperty("role", QStringLiteral("field"));
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            cellLayout->addWidget(title);
            cellLayout->addWidget(v);
            grid->addWidget(cell, line, column, 1, f.span);
            m_values.insert(f.column, v);
            column += f.span;
        }
        static_cast<QVBoxLayout*>(panel->layout())->addWidget(box);
    }
    contentLayout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    m_datePanel = new QWidget(this);
    m_datePanel->setObjectName(QStringLiteral("DateIdP"));
    DateIdB = new QPushButton(QStringLiteral("M&odifica Datele"), m_datePanel);
    DateIdB->setObjectName(QStringLiteral("DateIdB"));
    DateIdB->setToolTip(QStringLiteral("Modifica Datele de identificare."));
    DateIdB->setAutoDefault(false);
    connect(DateIdB, &QPushButton::clicked, this, &IdentificationPage::editData);
    auto* dateLayout = new QHBoxLayout(m_datePanel);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addStretch();
    dateLayout->addWidget(DateIdB);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_datePanel);
}

void IdentificationPage::load(const PositionRow* p, int year) {
    m_position = p;
    m_year = year;
    DateIdB->setEnabled(p != nullptr);
    const QStringList shown = p ? IdentificationLayout::panelsFor(p->volume.tipra) : QStringList();
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(p ? p->text(it.key()).trimmed() : QString());
}

void IdentificationPage::setReadOnly(bool readOnly) {
    m_datePanel->setHidden(readOnly);
}

void IdentificationPage::editData() {
    if (!m_position)
        return;
    const qint64 idid = m_position->idid;
    bool saved = false;
    if (!Guarded(this, [&] {
            // Each dialog serves its own register types and declines the others at once.
            if (m_position->volume.tipra <= 2) {
                if (!m_persons)
                    m_persons = new TModiIdentif(m_db, this);
                saved = m_persons->edit(idid, m_year);
            } else {
                if (!m_entities)
                    m_entities = new TModiIdentif2(m_db, this);
                saved = m_entities->edit(idid, m_year);
            }
        }))
        return;
    // The list, the header and this page show the new names and codes.
    if (saved && host())
        host()->RefreshPositions();
}
