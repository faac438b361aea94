#include "app/ui/FormDialog.h"

#include "app/ui/EnterChain.h"
#include "app/ui/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 6;
}

FormDialog::FormDialog(const QString& objectName, const QString& windowTitle, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    if (!windowTitle.isEmpty())
        setWindowTitle(windowTitle);
    setModal(true);

    m_save = new QPushButton(QStringLiteral("&Memoreaza"), this);
    m_save->setObjectName(QStringLiteral("MemoBut"));
    m_close = new QPushButton(QStringLiteral("&Inchide"), this);
    m_close->setObjectName(QStringLiteral("InchideBut"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(m_save);
    m_buttons->addWidget(m_close);

    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_grid);
    m_layout->addSpacing(kSpacing);
    m_layout->addLayout(m_buttons);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* FormDialog::title() {
    if (!m_title) {
        m_title = FormControls::dialogTitle(QString(), this);
        m_title->setObjectName(QStringLiteral("TitluL"));
        m_layout->insertWidget(0, m_title);
        m_layout->insertSpacing(1, kSpacing);
    }
    return m_title;
}

int FormDialog::addRow(const QString& caption, QWidget* control, bool wide) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(control);
    m_grid->addWidget(label, m_rows, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(control, m_rows, 1, wide ? Qt::Alignment() : Qt::AlignLeft);
    return m_rows++;
}

void FormDialog::setButtonTexts(const QString& save, const QString& close, const QString& closeName) {
    m_save->setText(save);
    m_close->setText(close);
    if (!closeName.isEmpty())
        m_close->setObjectName(closeName);
}

void FormDialog::addButtonLeft(QPushButton* button) {
    m_buttons->insertWidget(0, button);
}

void FormDialog::setResizable() {
    m_layout->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void FormDialog::addSpanning(QWidget* control, Qt::Alignment alignment) {
    m_grid->addWidget(control, m_rows++, 0, 1, 2, alignment);
}

void FormDialog::addBelow(QWidget* block, int stretch) {
    // Before the spacing and the buttons, which are always the last two items.
    m_layout->insertWidget(m_layout->count() - 2, block, stretch);
}

void FormDialog::addUnder(QWidget* control) {
    m_grid->addWidget(control, m_rows++, 1);
}

void FormDialog::walkFields(const QList<QWidget*>& fields, bool lastFieldPresses, Tab tab) {
    QList<QWidget*> chain = fields;
    chain << m_save;
    new EnterChain(this, chain, lastFieldPresses);
    if (tab == Tab::AsMade)
        return;
    chain << m_close;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain.at(i), chain.at(i + 1));
}
