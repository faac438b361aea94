#include "app/ui/TVerificare.h"

#include "app/ui/Present.h"
#include "register/Navigation.h"
#include "reports/RegisterCheckReport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Verificare registru");
const QString kAll = QStringLiteral("(toate)");
constexpr int FindingRole = Qt::UserRole;      // index of the finding in the list, on a finding's row
constexpr int PositionRole = Qt::UserRole + 1; // IDID, on every row
// On a position's row: the first of its findings and the one after its last.
constexpr int FirstRole = Qt::UserRole + 2;
constexpr int EndRole = Qt::UserRole + 3;
// A list this long opens with every position's findings shown; a longer one (a large register
// checked whole) shows a position's findings when it is opened, their texts made only then.
constexpr int OpenedAtMost = 2000;

enum Column { Cap, Rand, Coloana, Fel, Inregistrat, Corect, Constatare, ColumnCount };

QString positionText(const CheckPosition& p) {
    return QStringLiteral("%1, tip %2, vol. %3, poz. %4 - %5")
        .arg(p.localit)
        .arg(p.tipra)
        .arg(p.volum)
        .arg(p.poz)
        .arg(p.name);
}

} // namespace

TVerificare::TVerificare(Database& db, OpenRecord openRecord, QWidget* parent)
    : QDialog(parent), m_db(db), m_openRecord(std::move(openRecord)) {
    setObjectName(QStringLiteral("TVerificare"));
    setWindowTitle(kTitle);
    resize(980, 560);

    LocalitC = new QComboBox(this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    TipC = new QComboBox(this);
    TipC->setObjectName(QStringLiteral("TipC"));
    VolumC = new QComboBox(this);
    VolumC->setObjectName(QStringLiteral("VolumC"));
    VerificaB = new QPushButton(QStringLiteral("&Verifica"), this);
    Bar = new QProgressBar(this);
    Bar->setTextVisible(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setColumnCount(ColumnCount);
    Lista->setHeaderLabels({QStringLiteral("Cap."), QStringLiteral("Randul"), QStringLiteral("Coloana"),
                            QStringLiteral("Felul constatarii"), QStringLiteral("Inregistrat"),
                            QStringLiteral("Corect"), QStringLiteral("Constatarea")});
    Lista->setRootIsDecorated(true);
    Lista->setAlternatingRowColors(true);
    Lista->setUniformRowHeights(true);
    Lista->header()->setStretchLastSection(true);
    Lista->installEventFilter(this);
    Numarare = new QLabel(this);
    Numarare->setWordWrap(true);

    ReverificaB = new QPushButton(QStringLiteral("&Reverifica pozitia"), this);
    ExportaB = new QPushButton(QStringLiteral("&Exporta"), this);
    InchideB = new QPushButton(QStringLiteral("&Inchide"), this);
    for (QPushButton* b : {VerificaB, ReverificaB, ExportaB, InchideB})
        b->setAutoDefault(false);

    auto* choices = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Localitatea"), LocalitC);
    auto* form2 = new QFormLayout;
    form2->addRow(QStringLiteral("&Tipul"), TipC);
    auto* form3 = new QFormLayout;
    form3->addRow(QStringLiteral("V&olumul"), VolumC);
    choices->addLayout(form, 2);
    choices->addLayout(form2, 1);
    choices->addLayout(form3, 1);
    choices->addWidget(VerificaB);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReverificaB);
    buttons->addWidget(ExportaB);
    buttons->addStretch();
    buttons->addWidget(InchideB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(Bar);
    layout->addWidget(Lista, 1);
    layout->addWidget(Numarare);
    layout->addLayout(buttons);

    connect(LocalitC, &QComboBox::currentIndexChanged, this, [this] { fillTypes(); });
    connect(TipC, &QComboBox::currentIndexChanged, this, [this] { fillVolumes(); });
    connect(VerificaB, &QPushButton::clicked, this, &TVerificare::check);
    connect(ReverificaB, &QPushButton::clicked, this, &TVerificare::recheckPosition);
    connect(ExportaB, &QPushButton::clicked, this, &TVerificare::exportList);
    connect(InchideB, &QPushButton::clicked, this, &QDialog::accept);
    connect(Lista, &QTreeWidget::itemExpanded, this, &TVerificare::fillPosition);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this] { ReverificaB->setEnabled(selectedPosition() > 0); });
}

void TVerificare::Run(int year) {
    prepare(year);
    exec();
}

void TVerificare::prepare(int year) {
    m_year = year;
    setWindowTitle(QStringLiteral("%1 - anul %2").arg(kTitle).arg(year));
    Guarded(this, [&] { fillLocalities(); });
    m_findings.clear();
    showFindings();
    Bar->setValue(0);
}

void TVerificare::fillLocalities() {
    const QSignalBlocker block(LocalitC);
    LocalitC->clear();
    LocalitC->addItem(kAll);
    LocalitC->addItems(Navigation::localities(m_db));
    fillTypes();
}

void TVerificare::fillTypes() {
    {
        const QSignalBlocker block(TipC);
        TipC->clear();
        TipC->addItem(kAll, 0);
        if (LocalitC->currentIndex() > 0)
            Guarded(this, [&] {
                for (qint64 t : Navigation::registerTypes(m_db, LocalitC->currentText()))
                    TipC->addItem(QString::number(t), t);
            });
    }
    fillVolumes();
}

void TVerificare::fillVolumes() {
    const QSignalBlocker block(VolumC);
    VolumC->clear();
    VolumC->addItem(kAll, 0);
    if (LocalitC->currentIndex() > 0 && TipC->currentIndex() > 0)
        Guarded(this, [&] {
            for (qint64 v : Navigation::volumes(m_db, LocalitC->currentText(), TipC->currentData().toLongLong()))
                VolumC->addItem(QString::number(v), v);
        });
}

CheckSelection TVerificare::selection() const {
    CheckSelection s;
    if (LocalitC->currentIndex() > 0)
        s.localit = LocalitC->currentText();
    s.tipra = TipC->currentData().toLongLong();
    s.volum = VolumC->currentData().toLongLong();
    return s;
}

void TVerificare::check() {
    const CheckSelection s = selection();
    QList<CheckFinding> found;
    VerificaB->setEnabled(false);
    const bool ok = Guarded(this, [&] {
        found = RegisterCheck::run(m_db, m_year, s, [this](int done, int total) {
            Bar->setMaximum(total);
            Bar->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    VerificaB->setEnabled(true);
    if (!ok)
        return;
    m_checked = s;
    m_findings = found;
    showFindings();
}

void TVerificare::recheckPosition() {
    const qint64 idid = selectedPosition();
    if (idid <= 0)
        return;
    CheckSelection one;
    one.idid = idid;
    QList<CheckFinding> fresh;
    if (!Guarded(this, [&] { fresh = RegisterCheck::run(m_db, m_year, one); }))
        return;
    // The position's findings keep their place in the list.
    QList<CheckFinding> merged;
    bool placed = false;
    for (const CheckFinding& f : std::as_const(m_findings)) {
        if (f.idid() != idid) {
            merged << f;
        } else if (!placed) {
            merged << fresh;
            placed = true;
        }
    }
    m_findings = merged;
    showFindings();
}

void TVerificare::exportList() {
    if (m_findings.isEmpty()) {
        Present(this, UserMessage::box(MessageKind::Information, kTitle,
                                       QStringLiteral("Lista nu are constatari. Apasati \"Verifica\" mai intai.")));
        return;
    }
    CommandOutcome outcome;
    if (Guarded(this, [&] {
            outcome = RegisterCheckReport::write(m_findings, RegisterCheck::heading(m_year, m_checked), {}, true);
        }))
        Present(this, outcome.message);
}

void TVerificare::openSelected() {
    const CheckFinding* f = findingOf(Lista->currentItem());
    const qint64 idid = selectedPosition();
    if (idid <= 0 || !m_openRecord)
        return;
    m_openRecord(idid, f ? f->page : 0);
}

void TVerificare::showFindings() {
    Lista->clear();
    QMap<FindingKind, int> counts;
    const bool opened = m_findings.size() <= OpenedAtMost;
    for (int first = 0; first < m_findings.size();) {
        const CheckFinding& f = m_findings.at(first);
        int end = first;
        while (end < m_findings.size() && m_findings.at(end).idid() == f.idid())
            ++counts[m_findings.at(end++).kind];
        auto* group =
            new QTreeWidgetItem(Lista, {QStringLiteral("%1 (%2)").arg(positionText(*f.position)).arg(end - first)});
        group->setFirstColumnSpanned(true);
        group->setData(0, PositionRole, f.idid());
        group->setData(0, FirstRole, first);
        group->setData(0, EndRole, end);
        group->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (opened || first == 0)
            group->setExpanded(true);
        first = end;
    }
    for (int c = 0; c < Constatare; ++c)
        Lista->resizeColumnToContents(c);
    QStringList parts;
    for (FindingKind k : RegisterCheck::kinds())
        if (counts.value(k) > 0)
            parts << QStringLiteral("%1: %2").arg(RegisterCheck::kindName(k)).arg(counts.value(k));
    Numarare->setText(m_findings.isEmpty() ? QStringLiteral("Nicio constatare.")
                                           : QStringLiteral("%1 constatari la %2 pozitii. %3")
                                                 .arg(m_findings.size())
                                                 .arg(Lista->topLevelItemCount())
                                                 .arg(parts.join(QStringLiteral("; "))));
    ExportaB->setEnabled(!m_findings.isEmpty());
    if (Lista->topLevelItemCount() > 0)
        Lista->setCurrentItem(Lista->topLevelItem(0)->childCount() > 0 ? Lista->topLevelItem(0)->child(0)
                                                                       : Lista->topLevelItem(0));
    ReverificaB->setEnabled(selectedPosition() > 0);
}

void TVerificare::fillPosition(QTreeWidgetItem* group) {
    if (!group || group->parent() || group->childCount() > 0)
        return;
    const int first = group->data(0, FirstRole).toInt();
    const int end = std::min<int>(group->data(0, EndRole).toInt(), static_cast<int>(m_findings.size()));
    QList<QTreeWidgetItem*> items;
    for (int i = first; i < end; ++i) {
        const CheckFinding& f = m_findings.at(i);
        const QString message = f.message();
        auto* item = new QTreeWidgetItem(QStringList{f.chapter(), f.row(), f.column(), RegisterCheck::kindName(f.kind),
                                                     f.stored(), f.expected(), message});
        item->setData(0, FindingRole, i);
        item->setData(0, PositionRole, f.idid());
        item->setToolTip(Constatare, message);
        items << item;
    }
    group->addChildren(items);
}

const CheckFinding* TVerificare::findingOf(const QTreeWidgetItem* item) const {
    if (!item)
        return nullptr;
    const QVariant index = item->data(0, FindingRole);
    if (!index.isValid() || index.toInt() < 0 || index.toInt() >= m_findings.size())
        return nullptr;
    return &m_findings.at(index.toInt());
}

qint64 TVerificare::selectedPosition() const {
    const QTreeWidgetItem* item = Lista->currentItem();
    return item ? item->data(0, PositionRole).toLongLong() : 0;
}

bool TVerificare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
