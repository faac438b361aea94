#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>
#include <functional>

// With an empty password the register may be looked at, not changed: every command of the
// register refuses by itself, whichever window or tool calls it.
class ReadOnlyCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

    QString snapshot() {
        QString all;
        for (const Table& t : Schema::tables()) {
            Cursor c = f->db->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t.name));
            while (c.next())
                for (const Column& col : t.columns)
                    all += c.text(col.name) + '|';
            all += '\n';
        }
        return all;
    }

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() {
        AppState::current().ReadOnlyMode = false;
        f.reset();
    }

    void everyCommandRefusesAndChangesNothing() {
        const qint64 vol = f->volume("VALEA", 1, 2);
        const QList<qint64> ids = f->positions(vol, {1, 2, 3});
        PositionCheck move;
        move.result = RuleResult::accepted();
        move.idid = ids.at(1);
        move.targetIdvol = vol;
        move.input.localit = "VALEA";
        move.input.tipra = "1";
        move.input.volum = "2";
        move.input.poz = 9;
        PositionCheck add = move;
        add.idid = 0;
        VolumeInput volume;
        volume.localit = "DEAL";
        volume.volum = 7;
        volume.nrfile = 10;
        volume.pozstart = 1;
        const Ask yes = [](const UserMessage&) { return true; };

        const QString before = snapshot();
        AppState::current().ReadOnlyMode = true;
        const QList<std::pair<const char*, std::function<CommandOutcome()>>> commands{
            {"add volume", [&] { return Volumes::addVolume(*f->db, volume); }},
            {"change volume", [&] { return Volumes::changeVolume(*f->db, vol, volume); }},
            {"delete volume", [&] { return Volumes::deleteVolume(*f->db, vol, yes); }},
            {"add position", [&] { return Positions::addPosition(*f->db, add); }},
            {"change position", [&] { return Positions::changePosition(*f->db, move); }},
            {"delete position", [&] { return Positions::deletePosition(*f->db, ids.first(), yes); }},
            {"renumber", [&] { return Positions::renumberVolumes(*f->db, "VALEA", "1", "2", yes); }},
        };
        for (const auto& [name, run] : commands) {
            const CommandOutcome r = run();
            QVERIFY2(!r.done, name);
            QVERIFY2(r.message.text.contains("Nu puteti umbla aici fara parola!"), name);
        }
        QCOMPARE(snapshot(), before);

        // The same commands do change the register once the user may write.
        AppState::current().ReadOnlyMode = false;
        QVERIFY(Positions::deletePosition(*f->db, ids.first(), yes).done);
        QVERIFY(snapshot() != before);
    }
};

VELMORA_TEST(ReadOnlyCommandsTest)
#include "ReadOnlyCommandsTest.moc"
