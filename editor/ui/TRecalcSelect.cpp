#include "editor/ui/TRecalcSelect.h"

#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/FormControls.h"
#include "app/ui/GradientPanel.h"
#include "editor/CellRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString Da = QStringLiteral("DA");
const QString Nu = QStringLiteral("NU");

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QComboBox* list(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(200);
    return c;
}

} // namespace

TRecalcSelect::TRecalcSelect(Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("TRecalcSelect"));
    setWindowTitle(QStringLiteral("Recalculare"));
    setModal(true);

    const QColor band = QColor::fromRgb(CellRules::TitleColour);
    auto* titlePanel = new GradientPanel(this);
    titlePanel->setColors(band.lighter(130), band);
    TitluL = FormControls::dialogTitle(QStringLiteral("Recalculare Cap.2 a) si Cap.3 dupa Cap.2 b)"), titlePanel, 2);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    TitluL->setStyleSheet(QStringLiteral("color: white;"));
    auto* titleBox = new QHBoxLayout(titlePanel);
    titleBox->setContentsMargins(12, 8, 12, 8);
    titleBox->addWidget(TitluL);

    Localit = list(QStringLiteral("Localit"), this);
    Tip = list(QStringLiteral("Tip"), this);
    Volum = list(QStringLiteral("Volum"), this);
    Poz = list(QStringLiteral("Poz"), this);
    Cap2aR = new QCheckBox(QStringLiteral("Capitolul 2 a)"), this);
    Cap2aR->setObjectName(QStringLiteral("Cap2aR"));
    Cap3R = new QCheckBox(QStringLiteral("Capitolul 3"), this);
    Cap3R->setObjectName(QStringLiteral("Cap3R"));
    MemoBut = new QPushButton(QStringLiteral("&Recalculeaza"), this);
    MemoBut->setObjectName(QStringLiteral("MemoBut"));
    MemoBut->setDefault(true);
    CloseBut = new QPushButton(QStringLiteral("&Inchide"), this);
    CloseBut->setObjectName(QStringLiteral("CloseBut"));

    auto* grid = new QGridLayout;
    const struct {
        const char* caption;
        QComboBox* control;
    } rows[] = {{"&Localitatea", Localit}, {"&TIP", Tip}, {"&Volumul", Volum}, {"&Pozitia", Poz}};
    int r = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setBuddy(row.control);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(row.control, r, 1);
        ++r;
    }

    auto* checks = new QHBoxLayout;
    checks->addWidget(Cap2aR);
    checks->addWidget(Cap3R);
    checks->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MemoBut);
    buttons->addWidget(CloseBut);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(heading(QStringLiteral("Alegeti gospodariile la care recalculam"), this));
    body->addLayout(grid);
    body->addSpacing(6);
    body->addWidget(heading(QStringLiteral("Alegeti ce capitole sa recalculam"), this));
    body->addLayout(checks);
    body->addSpacing(6);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titlePanel);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Localit, Tip);
    setTabOrder(Tip, Volum);
    setTabOrder(Volum, Poz);
    setTabOrder(Poz, Cap2aR);
    setTabOrder(Cap2aR, Cap3R);
    setTabOrder(Cap3R, MemoBut);
    setTabOrder(MemoBut, CloseBut);

    connect(MemoBut, &QPushButton::clicked, this, &TRecalcSelect::MemoButClick);
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TRecalcSelect::FillLists() {
    const auto refill = [](QComboBox* c, const QStringList& items) {
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(0);
    };
    refill(Localit, RecalcSelection::localities(m_db));
    refill(Tip,
           {RecalcSelection::Any, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    refill(Volum, RecalcSelection::volumes(m_db));
    refill(Poz, RecalcSelection::positions(m_db));
}

void TRecalcSelect::SelectComboText(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
}

bool TRecalcSelect::ShowRecalcDialog() {
    Cap2aR->setChecked(SettingsKeys::Cap2aRecalc.read() != Nu);
    Cap3R->setChecked(SettingsKeys::Cap3Recalc.read() != Nu);
    // Centred on the screen, as the record window's other choices.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    Localit->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    SettingsKeys::Cap2aRecalc.write(Cap2aR->isChecked() ? Da : Nu);
    SettingsKeys::Cap3Recalc.write(Cap3R->isChecked() ? Da : Nu);
    return true;
}

void TRecalcSelect::MemoButClick() {
    if (!Cap2aR->isChecked() && !Cap3R->isChecked()) {
        ShowProblemHint(QStringLiteral("Trebuie sa alegeti macar un capitol de recalculat!"), Cap2aR);
        return;
    }
    accept();
}

RecalcSelection TRecalcSelect::selection() const {
    return {Localit->currentText(), Tip->currentText(), Volum->currentText(), Poz->currentText()};
}

BulkRecalc::Chapters TRecalcSelect::chapters() const {
    return {Cap2aR->isChecked(), Cap3R->isChecked()};
}
