#include "documents/ui/TSelRAL.h"

#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"
#include "households/ui/TNumericF.h"
#include "register/Navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kDigits = 6;
constexpr int kDefaultThreshold = 15;

} // namespace

TSelRAL::TSelRAL(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TSelRAL"), QStringLiteral("Listare Registru Agricol"), parent), m_db(db) {
    title()->setText(QStringLiteral("Listare Registru Agricol"));
    LocalitC = new QComboBox(this);
    LocalitC->setObjectName(QStringLiteral("LocalitC"));
    LocalitC->setMinimumWidth(260);
    TipRAC = new QComboBox(this);
    TipRAC->setObjectName(QStringLiteral("TipRAC"));
    TipRAC->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    VolumC = new QComboBox(this);
    VolumC->setObjectName(QStringLiteral("VolumC"));
    Pozitia0 = new TNumericF(kDigits, 0, this);
    Pozitia0->setObjectName(QStringLiteral("Pozitia0"));
    PanaLa0 = new TNumericF(kDigits, 0, this);
    PanaLa0->setObjectName(QStringLiteral("PanaLa0"));
    PanaLa0->setToolTip(QStringLiteral("Gol: doar pozitia aleasa. Altfel toate pozitiile volumului pana la aceasta, "
                                       "intr-un singur document."));
    Alonja1 = new TNumericF(kDigits, 0, this);
    Alonja1->setObjectName(QStringLiteral("Alonja1"));
    for (TNumericF* e : {Pozitia0, PanaLa0, Alonja1})
        e->setFixedWidth(90);
    List2Pag = new QCheckBox(QStringLiteral("Listeaza doar primele doua pagini"), this);
    List2Pag->setObjectName(QStringLiteral("List2Pag"));

    addRow(QStringLiteral("Localitatea"), LocalitC, true);
    addRow(QStringLiteral("Tipul"), TipRAC);
    addRow(QStringLiteral("Volumul"), VolumC);
    addRow(QStringLiteral("Pozitia"), Pozitia0);
    addRow(QStringLiteral("pana la pozitia"), PanaLa0);
    addRow(QStringLiteral("La Cap.2b) incepand cu Cod Rand"), Alonja1);
    addUnder(List2Pag);
    setButtonTexts(QStringLiteral("&Listeaza"), QStringLiteral("&Renunt"), QStringLiteral("CloseBut"));
    saveButton()->setObjectName(QStringLiteral("MemoBut"));
    walkFields({LocalitC, TipRAC, VolumC, Pozitia0, PanaLa0, Alonja1, List2Pag});
    // Installed after the Enter chain's, so it is asked first.
    PanaLa0->installEventFilter(this);

    connect(saveButton(), &QPushButton::clicked, this, &TSelRAL::MemoButClick);
}

bool TSelRAL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanaLa0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MemoButClick();
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

void TSelRAL::LoadChoices() {
    Guarded(this, [&] {
        LocalitC->clear();
        LocalitC->addItems(Navigation::localities(m_db));
        VolumC->clear();
        for (qint64 v : RegisterPrint::volumeChoices(m_db))
            VolumC->addItem(QString::number(v));
        const qint64 threshold = qint64(SettingsKeys::Alonja1.number());
        Alonja1->setText(QString::number(threshold > 0 ? threshold : kDefaultThreshold));
    });
    if (TipRAC->currentIndex() < 0)
        TipRAC->setCurrentIndex(0);
}

RegisterPrintChoices TSelRAL::choices() const {
    RegisterPrintChoices c;
    c.localit = LocalitC->currentText();
    c.tipra = TipRAC->currentText().toLongLong();
    c.volum = VolumC->currentText().toLongLong(); // 0 when it is not a number
    c.poz = Pozitia0->intValue();
    c.toPoz = PanaLa0->intValue();
    c.alonja = int(Alonja1->intValue());
    c.twoPages = List2Pag->isChecked();
    c.year = m_year;
    return c;
}

void TSelRAL::MemoButClick() {
    if (m_busy)
        return;
    m_busy = true;
    const RegisterPrintChoices c = choices();
    if (c.poz <= 0) {
        ShowProblemHint(QStringLiteral("Pozitia aleasa este aiurea!"), Pozitia0);
    } else if (c.toPoz > 0 && c.toPoz < c.poz) {
        ShowProblemHint(QStringLiteral("Pozitia aleasa este aiurea!"), PanaLa0);
    } else {
        if (c.alonja <= 0)
            Alonja1->setText(QStringLiteral("1"));
        bool found = false;
        Guarded(this, [&] { found = !RegisterPrint::positions(m_db, c).isEmpty(); });
        if (!found) {
            ShowProblemHint(QStringLiteral("Nu exista Pozitia aleasa!"), Pozitia0);
        } else {
            m_result = true;
            accept();
        }
    }
    m_busy = false;
}

CommandOutcome TSelRAL::ShowPrintDialog(int year) {
    m_year = year;
    LoadChoices();
    m_result = false;
    LocalitC->setFocus();
    exec();
    if (!m_result)
        return CommandOutcome::declined();
    const RegisterPrintChoices c = choices();
    CommandOutcome outcome;
    Guarded(parentWidget(), [&] {
        SettingsKeys::Alonja1.writeNumber(c.alonja);
        TContor::instance()->setText(QStringLiteral("Pregatesc datele..."));
        ShowProgress();
        outcome = RegisterPrint::PrintPosition(m_db, c, QString(), true, [](const QString& stage, int done, int total) {
            TContor::showStage(stage, done, total);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    HideProgress();
    return outcome;
}
