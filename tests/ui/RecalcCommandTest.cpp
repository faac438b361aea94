#include "editor/ui/RecalcCommand.h"
#include "app/SettingsKeys.h"
#include "editor/ui/RecordPage.h"
#include "editor/ui/TRecalcSelect.h"
#include "register/Navigation.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

class BusyRecorder : public RecordHost {
public:
    QStringList calls;
    int steps = 0;
    void ShowCellError(const QString&) override {}
    void BeginBusy(int maximum) override { calls << QStringLiteral("begin %1").arg(maximum); }
    void StepBusy() override { ++steps; }
    void EndBusy() override { calls << QStringLiteral("end"); }
    bool goToPosition(qint64) override { return false; }
    void RefreshPositions() override {}
};

} // namespace

class RecalcCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    qint64 p1 = 0, p2 = 0;
    BusyRecorder host;
    QWidget window;

    qint64 loc1(qint64 idid) {
        return f->db->scalar("SELECT LOC1 FROM CAP2A WHERE IDID=? AND ANUL=?", {idid, HouseholdFixture::Year})
            .toLongLong();
    }
    qint64 cap3s1(qint64 idid) {
        return f->db->scalar("SELECT S1 FROM CAP3 WHERE IDID=? AND ANUL=?", {idid, HouseholdFixture::Year})
            .toLongLong();
    }
    QStringList logLines() {
        QStringList out;
        Cursor c = f->db->query("SELECT ACTIUNE FROM LOG ORDER BY IDLOG");
        while (c.next())
            out << c.text("ACTIUNE");
        return out;
    }

    // Runs the command on position 1 with `act` working the dialog; fails when no dialog showed.
    void click(const std::function<void(TRecalcSelect*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TRecalcSelect*>(w);
            QVERIFY(d);
            act(d);
        });
        RecalcButClick(&window, *f->db, host, *Navigation::position(*f->db, p1), HouseholdFixture::Year);
        QVERIFY(driver.acted());
        QVERIFY(!driver.timedOut());
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        const qint64 v = f->volume("ALFA", 1, 3);
        f->volume("BETA", 2, 4);
        p1 = f->position(v, 1);
        p2 = f->position(v, 2);
        for (qint64 p : {p1, p2})
            f->db->insert("CAP2B", {{"IDID", p},
                                    {"ANUL", HouseholdFixture::Year},
                                    {"RAND", 1},
                                    {"CATEG", 1},
                                    {"SUPIN", 1000},
                                    {"SUPEX", 0},
                                    {"IDCINEL", -1}});
        host = BusyRecorder();
    }
    void cleanup() { f.reset(); }

    // The dialog proposes the current position alone; one position runs without a question.
    void currentPositionRunsWithoutQuestion() {
        click([](TRecalcSelect* d) {
            QCOMPARE(d->Localit->currentText(), QString("ALFA"));
            QCOMPARE(d->Tip->currentText(), QString("1"));
            QCOMPARE(d->Volum->currentText(), QString("3"));
            QCOMPARE(d->Poz->currentText(), QString("1"));
            QCOMPARE(d->Localit->itemText(0), QString("* indiferent *"));
            QVERIFY(d->Cap2aR->isChecked() && d->Cap3R->isChecked());
            QTest::mouseClick(d->MemoBut, Qt::LeftButton);
        });
        QCOMPARE(loc1(p1), 1000);
        QCOMPARE(loc1(p2), 0);
        QCOMPARE(cap3s1(p1), 1000);
        QCOMPARE(host.calls, (QStringList{"begin 1", "end"}));
        QCOMPARE(host.steps, 1);
        QCOMPARE(MesajHooks::shown().size(), 1);
        const auto done = MesajHooks::shown().first();
        QCOMPARE(done.title, QString("Recalculare Cap.2a) si Cap.3"));
        QCOMPARE(done.text, QString("Recalcularea s-a incheiat cu succes!"));
        QCOMPARE(done.kind, int(MesajInfo));
        QVERIFY(logLines().contains("Recalculare Cap.2a) si Cap.3 loc.ALFA TIP 1 Vol.3 Pozitia 1."));
    }

    // Several positions: the question, and Nu changes nothing; the chapters chosen are kept.
    void severalPositionsAreAsked_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("nu") << int(MesajResultNu);
        QTest::newRow("da") << int(MesajResultDa);
    }
    void severalPositionsAreAsked() {
        QFETCH(int, answer);
        MesajHooks::queueAnswer(answer);
        click([](TRecalcSelect* d) {
            d->Poz->setCurrentIndex(0);
            d->Cap2aR->setChecked(false);
            QTest::keyClick(d->MemoBut, Qt::Key_Space);
        });
        const auto question = MesajHooks::shown().first();
        QCOMPARE(question.title, QString("Recalculare Cap.3"));
        QCOMPARE(question.text, QString("Exista 2 gospodarii cu aceste conditii.\rLe recalculam ?"));
        QCOMPARE(question.buttons, int(MesajDa | MesajNu));
        const bool yes = answer == MesajResultDa;
        QCOMPARE(cap3s1(p1), yes ? 1000 : 0);
        QCOMPARE(cap3s1(p2), yes ? 1000 : 0);
        QCOMPARE(loc1(p1), 0); // chapter 2a not chosen
        QCOMPARE(host.steps, yes ? 2 : 0);
        QCOMPARE(MesajHooks::shown().size(), yes ? 2 : 1);
        QCOMPARE(SettingsKeys::Cap2aRecalc.read(), QString("NU"));
        QCOMPARE(SettingsKeys::Cap3Recalc.read(), QString("DA"));
        // The next time the boxes show the last choice.
        click([](TRecalcSelect* d) {
            QVERIFY(!d->Cap2aR->isChecked());
            QVERIFY(d->Cap3R->isChecked());
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }

    void noPositionMatches() {
        click([](TRecalcSelect* d) {
            TRecalcSelect::SelectComboText(d->Tip, "2");
            QTest::mouseClick(d->MemoBut, Qt::LeftButton);
        });
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Recalculare Cap.2a) si 3"));
        QCOMPARE(MesajHooks::shown().first().text, QString("Nu exista nicio gospodarie cu aceste conditii!"));
        QCOMPARE(MesajHooks::shown().first().kind, int(MesajError));
        QVERIFY(host.calls.isEmpty());
    }

    // Neither chapter: the balloon, and the dialog stays open; Escape then closes it.
    void aChapterMustBeChosen() {
        click([](TRecalcSelect* d) {
            d->Cap2aR->setChecked(false);
            d->Cap3R->setChecked(false);
            QTest::mouseClick(d->MemoBut, Qt::LeftButton);
            QCOMPARE(BalloonHooks::lastText(), QString("Trebuie sa alegeti macar un capitol de recalculat!"));
            QCOMPARE(BalloonHooks::lastControl(), d->Cap2aR);
            QVERIFY(d->isVisible());
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
        QVERIFY(MesajHooks::shown().isEmpty());
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(loc1(p1), 0);
    }

    // An engine error: the window takes input again, the error is shown, nothing is changed and
    // no log line claims a recalculation.
    void engineErrorChangesNothing() {
        MesajHooks::queueAnswer(MesajResultDa);
        refuseChanges(*f->db, "refuse", "UPDATE", "CAP3", "refused", QString("NEW.IDID=%1").arg(p2));
        click([](TRecalcSelect* d) {
            d->Poz->setCurrentIndex(0);
            QTest::mouseClick(d->MemoBut, Qt::LeftButton);
        });
        QCOMPARE(host.calls, (QStringList{"begin 2", "end"}));
        QCOMPARE(MesajHooks::shown().size(), 2);
        QCOMPARE(MesajHooks::shown().at(1).kind, int(MesajError));
        QVERIFY(MesajHooks::shown().at(1).text != QString("Recalcularea s-a incheiat cu succes!"));
        QCOMPARE(loc1(p1), 0);
        QCOMPARE(cap3s1(p1), 0);
        for (const QString& line : logLines())
            QVERIFY(!line.startsWith("Recalculare"));
    }
};

VELMORA_TEST(RecalcCommandTest)
#include "RecalcCommandTest.moc"
