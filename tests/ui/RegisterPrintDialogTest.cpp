#include "app/AppState.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "documents/ui/TSelRAL.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// "Listeaza Registrul Agricol": the dialog checks the position, remembers the threshold, prints
// and opens the document.
class RegisterPrintDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterFixture> m_reg;
    QStringList m_opened;

private slots:
    void init() {
        m_reg = std::make_unique<RegisterFixture>();
        AppState::current().ProgramDir = AppState::current().DataDir;
        const qint64 v = m_reg->volume("LUNCA", 2, 4, 50);
        m_reg->positions(v, {1, 2, 7});
        m_opened.clear();
        Platform::setOpener([this](const QString& file) {
            m_opened << file;
            return true;
        });
        BalloonHooks::reset();
    }
    void cleanup() {
        Platform::setOpener({});
        m_reg.reset();
    }

    // A wrong position is pointed at and the dialog stays open; Escape closes it without printing.
    void wrongPositionsAreRefused_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hint");
        QTest::newRow("empty") << ""
                               << ""
                               << "Pozitia0"
                               << "Pozitia aleasa este aiurea!";
        QTest::newRow("not there") << "5"
                                   << ""
                                   << "Pozitia0"
                                   << "Nu exista Pozitia aleasa!";
        QTest::newRow("range backwards") << "7"
                                         << "2"
                                         << "PanaLa0"
                                         << "Pozitia aleasa este aiurea!";
    }
    void wrongPositionsAreRefused() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, field);
        QFETCH(QString, hint);
        TSelRAL dialog(*m_reg->db);
        bool stayedOpen = false;
        ModalDriver driver([&](QWidget*) {
            control<QComboBox>(&dialog, "TipRAC")->setCurrentIndex(1);
            typeInto(control<QLineEdit>(&dialog, "Pozitia0"), from);
            typeInto(control<QLineEdit>(&dialog, "PanaLa0"), to);
            QTest::keyClick(control(&dialog, "MemoBut"), Qt::Key_Space);
            stayedOpen = dialog.isVisible();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        const CommandOutcome outcome = dialog.ShowPrintDialog(2012);
        QVERIFY(driver.acted());
        QVERIFY(stayedOpen);
        QVERIFY(!outcome.done);
        QCOMPARE(BalloonHooks::lastText(), hint);
        QCOMPARE(BalloonHooks::lastControl()->objectName(), field);
        QVERIFY(m_opened.isEmpty());
    }

    // Enter walks to "pana la pozitia" and prints from there; threshold 0 becomes 1 and is kept.
    void enterPrintsAndRemembersTheThreshold() {
        TSelRAL dialog(*m_reg->db);
        QString volumes;
        QString shownThreshold;
        ModalDriver driver([&](QWidget*) {
            shownThreshold = control<QLineEdit>(&dialog, "Alonja1")->text();
            volumes = control<QComboBox>(&dialog, "VolumC")->currentText();
            control<QComboBox>(&dialog, "TipRAC")->setCurrentIndex(1);
            typeInto(control<QLineEdit>(&dialog, "Alonja1"), "0");
            control<QCheckBox>(&dialog, "List2Pag")->setChecked(true);
            typeInto(control<QLineEdit>(&dialog, "Pozitia0"), "2");
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            QCOMPARE(dialog.focusWidget()->objectName(), QString("PanaLa0"));
            QTest::keyClicks(dialog.focusWidget(), "7");
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        const CommandOutcome outcome = dialog.ShowPrintDialog(2012);
        QVERIFY(driver.acted());
        QCOMPARE(shownThreshold, QString("15"));
        QCOMPARE(volumes, QString("4"));
        QVERIFY2(outcome.done, qPrintable(outcome.message.text));
        QCOMPARE(SettingsKeys::Alonja1.number(), 1.0);
        QCOMPARE(m_opened, QStringList{outcome.file});
        QFile doc(outcome.file);
        QVERIFY(doc.open(QIODevice::ReadOnly));
        QCOMPARE(doc.readAll().count("REGISTRUL AGRICOL"), qsizetype(2));
    }
};

VELMORA_TEST(RegisterPrintDialogTest)
#include "RegisterPrintDialogTest.moc"
