#include "app/ui/TContor.h"
#include "tests/TestRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

class TContorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_main;

    static QWidget* activated(QWidget* w) {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window did not become active");
        return w;
    }

private slots:
    void init() {
        m_main = std::make_unique<QWidget>();
        m_main->setWindowTitle("Fereastra principala");
        m_main->setGeometry(150, 120, 520, 360);
        activated(m_main.get());
    }
    void cleanup() {
        HideProgress();
        TContor::instance()->setMaximum(100);
        m_main.reset();
    }

    void showDisablesTheActiveWindowUntilHidden() {
        TContor* c = TContor::instance();
        c->setText("Pregatesc datele...");
        ShowProgress();
        QVERIFY(c->isVisible());
        QVERIFY(!m_main->isEnabled());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(c->size(), QSize(331, 65));
        QVERIFY(c->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY((c->geometry().center() - m_main->frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(c->Descr->text(), QString("Pregatesc datele..."));
        QVERIFY(c->Descr->font().bold());
        QCOMPARE(c->Bar->text(), QString("0%"));

        HideProgress();
        QVERIFY(!c->isVisible());
        QVERIFY(m_main->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
    }

    void showAgainRestartsAndKeepsTheFirstWindow() {
        ShowProgress();
        for (int i = 0; i < 5; ++i)
            StepProgress();
        QCOMPARE(TContor::instance()->Bar->value(), 5);

        QWidget other;
        other.setGeometry(300, 300, 200, 100);
        activated(&other);
        ShowProgress();
        QCOMPARE(TContor::instance()->Bar->value(), 0);
        QVERIFY(!m_main->isEnabled());
        QVERIFY(other.isEnabled());

        HideProgress();
        QVERIFY(m_main->isEnabled());
        // One hourglass for the whole operation, however often it was shown.
        QVERIFY(!QApplication::overrideCursor());
    }

    void stepStopsAtTheMaximum_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one step of 100") << 100 << 1 << 1 << "1%";
        QTest::newRow("half of 4") << 4 << 2 << 2 << "50%";
        QTest::newRow("past the maximum") << 3 << 5 << 3 << "100%";
    }
    void stepStopsAtTheMaximum() {
        QFETCH(int, maximum);
        QFETCH(int, steps);
        QFETCH(int, position);
        QFETCH(QString, shown);
        TContor::instance()->setMaximum(maximum);
        ShowProgress();
        for (int i = 0; i < steps; ++i)
            StepProgress();
        QCOMPARE(TContor::instance()->Bar->value(), position);
        QCOMPARE(TContor::instance()->Bar->text(), shown);
    }

    void windowClosedDuringTheWorkIsForgotten() {
        ShowProgress();
        QVERIFY(!m_main->isEnabled());
        m_main.reset();
        HideProgress();
        QVERIFY(!TContor::instance()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void userCannotCloseItWhileTheWorkRuns() {
        ShowProgress();
        // What the window system sends on Alt+F4.
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(TContor::instance(), &close);
        QVERIFY(!close.isAccepted());
    }
};

VELMORA_TEST(TContorTest)
#include "TContorTest.moc"
