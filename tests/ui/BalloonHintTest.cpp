#include "app/ui/BalloonHint.h"
#include "tests/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

using HintFn = void (*)(const QString&, QWidget*);

QWidget* balloon() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->objectName() == QLatin1String("BalloonHint"))
            return w;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(HintFn)

class BalloonHintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_form;
    QLineEdit* m_edit = nullptr;

private slots:
    void init() {
        BalloonHooks::reset();
        m_form = std::make_unique<QWidget>();
        m_form->setGeometry(100, 100, 400, 200);
        m_edit = new QLineEdit(m_form.get());
        m_edit->setGeometry(40, 50, 200, 24);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() {
        m_form.reset();
        if (QWidget* b = balloon())
            b->hide();
    }

    void hintPointsAtTheControl_data() {
        QTest::addColumn<HintFn>("hint");
        QTest::addColumn<QString>("title");
        QTest::newRow("problem") << HintFn(&ShowProblemHint) << "Problema !";
        QTest::newRow("warning") << HintFn(&ShowWarningHint) << "Atentie!";
    }
    void hintPointsAtTheControl() {
        QFETCH(HintFn, hint);
        QFETCH(QString, title);
        hint("Completati numele localitatii!", m_edit);
        QCOMPARE(BalloonHooks::lastTitle(), title);
        QCOMPARE(BalloonHooks::lastText(), QString("Completati numele localitatii!"));
        QCOMPARE(BalloonHooks::lastControl(), m_edit);

        QWidget* b = balloon();
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->width(), 300);
        QCOMPARE(b->pos(), m_edit->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(b->findChild<QLabel*>("BalloonTitle")->text(), title);
        QCOMPARE(b->findChild<QLabel*>("BalloonText")->text(), QString("Completati numele localitatii!"));
        // The focus stays where the user was typing.
        QVERIFY(!b->isActiveWindow());
    }

    void newHintReplacesTheShownOne() {
        ShowProblemHint("Primul", m_edit);
        ShowWarningHint("Al doilea", m_edit);
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->objectName() == QLatin1String("BalloonHint") && w->isVisible();
        QCOMPARE(shown, 1);
        QCOMPARE(balloon()->findChild<QLabel*>("BalloonText")->text(), QString("Al doilea"));
    }

    void staysOnTheScreenNearItsEdge() {
        const QRect area = m_form->screen()->availableGeometry();
        m_form->move(area.right() - 120, area.bottom() - 60);
        QTRY_VERIFY(m_form->geometry().right() > area.right() - 130);
        ShowProblemHint("Valoare gresita", m_edit);
        QVERIFY(area.contains(balloon()->geometry()));
    }

    void goesAwayWithItsWindow() {
        ShowWarningHint("Atentie", m_edit);
        QVERIFY(balloon()->isVisible());
        m_form->hide();
        QVERIFY(!balloon()->isVisible());
    }

    void goesAwayAfterFiveSeconds() {
        ShowProblemHint("Problema", m_edit);
        QTest::qWait(4500);
        QVERIFY(balloon()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!balloon()->isVisible(), 1500);
    }
};

VELMORA_TEST(BalloonHintTest)
#include "BalloonHintTest.moc"
