#include "app/ui/TLogView.h"

#include "app/ActionLogModel.h"
#include "app/ui/BandHeader.h"
#include "app/ui/FormControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TLogView::TLogView(Database& db, QWidget* parent) : QDialog(parent), m_model(new ActionLogModel(db, this)) {
    setObjectName(QStringLiteral("TLogView"));
    setWindowTitle(QStringLiteral("Istoric modificari date"));
    resize(760, 460);

    Titlu = new QLabel(QStringLiteral("Ultimele actiuni facute in program"), this);
    QFont titleFont = Titlu->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    Titlu->setFont(titleFont);

    LogGrid = new QTableView(this);
    GridHeader = new BandHeader(LogGrid);
    GridHeader->addBand(ActionLogModel::Data, ActionLogModel::Ora, QStringLiteral("Data si ora"));
    LogGrid->setHorizontalHeader(GridHeader);
    LogGrid->setModel(m_model);
    FormControls::recordList(LogGrid);
    GridHeader->setSectionResizeMode(QHeaderView::Interactive);
    GridHeader->setSectionResizeMode(ActionLogModel::Actiunea, QHeaderView::Stretch);
    const int digit = LogGrid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    GridHeader->resizeSection(ActionLogModel::Data, digit * 10 + 24);
    GridHeader->resizeSection(ActionLogModel::Ora, digit * 8 + 24);
    GridHeader->resizeSection(ActionLogModel::Operator, digit * 16 + 24);

    InchideB = new QPushButton(QStringLiteral("&Inchide"), this);
    InchideB->setAutoDefault(false);
    connect(InchideB, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(InchideB);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titlu);
    layout->addWidget(LogGrid, 1);
    layout->addLayout(buttons);
}

void TLogView::showEvent(QShowEvent* event) {
    m_model->reload();
    // The latest actions are what the window is opened for.
    if (m_model->rowCount() > 0) {
        LogGrid->selectRow(m_model->rowCount() - 1);
        LogGrid->scrollToBottom();
    }
    QDialog::showEvent(event);
}
