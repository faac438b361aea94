#include "store/DbError.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>
#include <functional>

namespace {

// What a window's bar went through: how deep the spells are now, the most steps one maximum
// took, and whether a step ever ran past its maximum.
class RecordingBar : public BusyBar {
public:
    int depth = 0;
    int begins = 0;
    int steps = 0;
    int value = 0;
    int maximum = 0;
    bool overran = false;

    void BeginBusy(int max) override {
        ++depth;
        ++begins;
        maximum = max;
        value = 0;
    }
    void StepBusy() override {
        QVERIFY(depth > 0);
        ++steps;
        if (++value > maximum)
            overran = true;
    }
    void EndBusy() override { --depth; }
};

} // namespace

// The volume and position commands run under the record window's busy bar: it moves while they
// work and is given back whether they end well or not.
class BusyBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    const Ask yes = [](const UserMessage&) { return true; };

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    void commandsMoveTheBar_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"add volume", "change volume, renumbered", "delete volume", "add position",
                              "change position", "delete position, renumbered", "renumber volumes"})
            QTest::newRow(c) << QString(c);
    }
    void commandsMoveTheBar() {
        QFETCH(QString, command);
        const qint64 vol = f->volume("VALEA", 1, 1, 10, 1);
        const QList<qint64> ids = f->positions(vol, {1, 2, 3, 4});
        f->volume("VALEA", 1, 2, 10, 11);
        PositionCheck check;
        check.result = RuleResult::accepted();
        check.targetIdvol = vol;
        check.input.localit = "VALEA";
        check.input.tipra = "1";
        check.input.volum = "1";
        check.input.poz = 9;

        RecordingBar bar;
        CommandOutcome r;
        if (command == "add volume") {
            r = Volumes::addVolume(*f->db, {"DEAL", 1, "", 5, 10, 1, false}, &bar);
        } else if (command.startsWith("change volume")) {
            r = Volumes::changeVolume(*f->db, vol, {"VALEA", 1, "", 1, 10, 5, true}, &bar);
        } else if (command == "delete volume") {
            r = Volumes::deleteVolume(*f->db, vol, yes, &bar);
        } else if (command == "add position") {
            r = Positions::addPosition(*f->db, check, &bar);
        } else if (command == "change position") {
            check.idid = ids.at(1);
            r = Positions::changePosition(*f->db, check, &bar);
        } else if (command.startsWith("delete position")) {
            r = Positions::deletePosition(*f->db, ids.at(1), yes, &bar);
        } else {
            r = Positions::renumberVolumes(*f->db, "VALEA", "1", "1", yes, &bar);
        }
        QVERIFY2(r.done, qPrintable(r.message.text));
        QCOMPARE(bar.depth, 0);
        QVERIFY(bar.begins >= 1);
        QVERIFY(bar.steps >= 2);
        QVERIFY(!bar.overran);
    }

    void refusedStatementGivesTheBarBack() {
        const qint64 vol = f->volume("VALEA", 1, 1);
        f->positions(vol, {1, 2});
        refuseChanges(*f->db, "refuse", "DELETE", "CAP1", "refused");
        RecordingBar bar;
        QVERIFY_THROWS_EXCEPTION(DbError, Volumes::deleteVolume(*f->db, vol, yes, &bar));
        QCOMPARE(bar.depth, 0);
        QVERIFY(f->volumeExists(vol));
        QCOMPARE(f->numbers(vol), (QList<int>{1, 2}));
    }
};

VELMORA_TEST(BusyBarTest)
#include "BusyBarTest.moc"
