#include "documents/ui/TEliberate.h"

#include "app/Platform.h"
#include "app/ui/BalloonHint.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TEliberate::TEliberate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEliberate"));
    Lista = new QTableWidget(0, 5, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHorizontalHeaderLabels({QStringLiteral("Numar"), QStringLiteral("Data"), QStringLiteral("Tipul"),
                                      QStringLiteral("Titularul"), QStringLiteral("Pozitia")});
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->verticalHeader()->hide();
    Lista->horizontalHeader()->setStretchLastSection(true);
    DeschideBut = new QPushButton(QStringLiteral("&Deschide"), this);
    DeschideBut->setObjectName(QStringLiteral("DeschideBut"));
    CopiazaBut = new QPushButton(QStringLiteral("&Copiaza calea"), this);
    CopiazaBut->setObjectName(QStringLiteral("CopiazaBut"));
    CloseBut = new QPushButton(QStringLiteral("&Inchide"), this);
    CloseBut->setObjectName(QStringLiteral("CloseBut"));
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
    connect(DeschideBut, &QPushButton::clicked, this, [this] {
        if (selectedFile().isEmpty())
            ShowProblemHint(QStringLiteral("Alegeti o adeverinta din lista!"), Lista);
        else
            Platform::ShellOpen(selectedFile());
    });
    connect(Lista, &QTableWidget::cellDoubleClicked, DeschideBut, &QPushButton::click);
    connect(CopiazaBut, &QPushButton::clicked, this, [this] {
        if (selectedFile().isEmpty())
            ShowProblemHint(QStringLiteral("Alegeti o adeverinta din lista!"), Lista);
        else
            QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(selectedFile()));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeschideBut);
    buttons->addWidget(CopiazaBut);
    buttons->addStretch();
    buttons->addWidget(CloseBut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lista, 1);
    layout->addLayout(buttons);
    resize(760, 420);
}

void TEliberate::load(int year) {
    setWindowTitle(QStringLiteral("Adeverinte eliberate in %1").arg(year));
    m_entries = IssuedCertificates::list(year);
    Lista->setRowCount(static_cast<int>(m_entries.size()));
    for (int row = 0; row < m_entries.size(); ++row) {
        const IssuedCertificates::Entry& e = m_entries.at(row);
        const QStringList cells{e.number > 0 ? QString::number(e.number) : QString(),
                                e.date.toString(QStringLiteral("dd.MM.yyyy")), e.type, e.holder, e.position};
        for (int c = 0; c < cells.size(); ++c)
            Lista->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    }
    Lista->resizeColumnsToContents();
    if (!m_entries.isEmpty())
        Lista->selectRow(static_cast<int>(m_entries.size()) - 1);
}

void TEliberate::showYear(int year) {
    load(year);
    exec();
}

QString TEliberate::selectedFile() const {
    const int row = Lista->currentRow();
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).file : QString();
}
