#include "register/Positions.h"
#include "app/Settings.h"
#include "register/Navigation.h"
#include "register/PositionRules.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

class PositionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

    // "<volume>:<position>" of each position, in the order given.
    QStringList places(const QList<qint64>& ids) {
        QStringList out;
        for (qint64 id : ids) {
            const auto p = Navigation::position(*f->db, id);
            out << (p ? QString("%1:%2").arg(p->volume.volum).arg(p->poz) : QString("-"));
        }
        return out;
    }

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    void createPositionMakesEveryChapterRowForEveryYear_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        const QMap<QString, int> expected = {
            {"IDENTIFICARE", 1}, {"CAP1", 5},   {"CAP2A", 5}, {"CAP2B", 0}, {"CAP2BTITULARI", 0}, {"CAP2C", 20},
            {"CAP3", 5},         {"CAP4A", 5},  {"CAP4B", 5}, {"CAP4C", 5}, {"CAP5A", 5},         {"CAP5B", 5},
            {"CAP5C", 5},        {"CAP5D", 5},  {"CAP6", 5},  {"CAP7", 5},  {"CAP8", 5},          {"CAP9", 5},
            {"CAP10A", 5},       {"CAP10B", 5}, {"CAP11", 5}, {"CAP12", 0}, {"CAP13", 0}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
    void createPositionMakesEveryChapterRowForEveryYear() {
        QFETCH(QString, table);
        QFETCH(int, rows);
        const qint64 idvol = f->volume("VALEA", 1, 1);
        f->position(idvol, 1);
        const qint64 idid = Positions::CreatePosition(*f->db, idvol, 2, 7, "R12", "DA");

        QCOMPARE(f->rowCounts(idid)[table], rows);
        const Table& layout = Schema::table(table);
        if (rows == 5) {
            Cursor years = f->db->query(
                QString("SELECT DISTINCT ANUL FROM \"%1\" WHERE IDID = ? ORDER BY ANUL").arg(table), {idid});
            QList<int> found;
            while (years.next())
                found << int(years.integer("ANUL"));
            QCOMPARE(found, (QList<int>{2010, 2011, 2012, 2013, 2014}));
        }
        // Every number of a new position is 0 and every text blank, except what describes the
        // position and its head of household.
        const QMap<QString, QString> given = {{"IDID", QString::number(idid)},
                                              {"IDVOL", QString::number(idvol)},
                                              {"POZ", "2"},
                                              {"PAG", "7"},
                                              {"ROL", "R12"},
                                              {"ANULAT", "DA"},
                                              {"RAND", "1"},
                                              {"DECEDAT", "NU"},
                                              {"CODSEX", "1"},
                                              {"COD", "1"},
                                              {"DENUM", "cap de gospodarie"}};
        Cursor c = f->db->query(QString("SELECT * FROM \"%1\" WHERE IDID = ?").arg(table), {idid});
        while (c.next()) {
            for (const Column& col : layout.columns) {
                if (col.name == "ANUL" || (table == "CAP2C" && col.name == "RAND"))
                    continue;
                const QString blank = col.type == ColumnType::Decimal ? "0" : "";
                QCOMPARE(c.text(col.name), given.value(col.name, blank));
            }
        }
    }

    void dialogChecks_data() {
        QTest::addColumn<bool>("changing");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("localit");
        QTest::addColumn<QString>("volum");
        QTest::addColumn<int>("poz");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("insertAt");
        QTest::addColumn<int>("questions");
        const QString none;
        // VALEA volume 1 type 1 holds 1 (roll 0), 2 (roll R7), 3; VALEA volume 2 type 3 holds 1
        // (roll R9); DEALU volume 1 type 1 holds 1 (roll R5). The changed position is VALEA 1/3.
        QTest::newRow("roll of another volume and type")
            << false << " r9 "
            << "VALEA"
            << "1" << 4 << false << false << ""
            << "ROLUL R9 exista in VALEA la Volumul 2\r pozitia 1 TIP 3!" << RegisterField::Roll << false << 0;
        QTest::newRow("roll 0 twice") << false << "0"
                                      << "VALEA"
                                      << "1" << 4 << false << true << ""
                                      << "" << none << false << 0;
        QTest::newRow("no roll") << false << ""
                                 << "VALEA"
                                 << "1" << 4 << false << true << ""
                                 << "" << none << false << 0;
        QTest::newRow("roll of another locality") << false << "R5"
                                                  << "VALEA"
                                                  << "1" << 4 << false << true << ""
                                                  << "" << none << false << 0;
        QTest::newRow("roll given to itself") << true << "R3"
                                              << "VALEA"
                                              << "1" << 3 << false << true << ""
                                              << "" << none << false << 0;
        QTest::newRow("no locality") << false << "0"
                                     << ""
                                     << "1" << 4 << false << false << "Verificare Pozitie"
                                     << "Nu ati ales Localitatea!!" << none << false << 0;
        QTest::newRow("no volume") << false << "0"
                                   << "VALEA"
                                   << "" << 4 << false << false << "Verificare Pozitie"
                                   << "Nu ati ales Volumul!!" << none << false << 0;
        QTest::newRow("no position") << false << "0"
                                     << "VALEA"
                                     << "1" << 0 << false << false << ""
                                     << "Nu ati scris nicio pozitie!" << RegisterField::Position << false << 0;
        QTest::newRow("moved to a missing volume")
            << true << "R3"
            << "VALEA"
            << "7" << 3 << false << false << ""
            << "Volumul 7 loc.VALEA TIP 1 nu exista!" << RegisterField::Volume << false << 0;
        QTest::newRow("taken number, no") << false << "0"
                                          << "VALEA"
                                          << "1" << 2 << false << false << ""
                                          << "" << none << false << 1;
        QTest::newRow("taken number, yes") << false << "0"
                                           << "VALEA"
                                           << "1" << 2 << true << true << ""
                                           << "" << none << true << 1;
        QTest::newRow("taken number in the volume moved to") << true << "R3"
                                                             << "DEALU"
                                                             << "1" << 1 << true << true << ""
                                                             << "" << none << true << 1;
    }
    void dialogChecks() {
        QFETCH(bool, changing);
        QFETCH(QString, rol);
        QFETCH(QString, localit);
        QFETCH(QString, volum);
        QFETCH(int, poz);
        QFETCH(bool, answer);
        QFETCH(bool, ok);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(bool, insertAt);
        QFETCH(int, questions);
        const qint64 v1 = f->volume("VALEA", 1, 1);
        f->position(v1, 1, "0");
        f->position(v1, 2, "R7");
        const qint64 changed = f->position(v1, 3, "R3");
        f->position(f->volume("VALEA", 3, 2), 1, "R9");
        const qint64 dealu = f->volume("DEALU", 1, 1);
        f->position(dealu, 1, "R5");

        PositionInput in{rol, localit, "1", volum, poz, 0, false};
        Answers a({answer});
        const PositionCheck r = PositionRules::check(*f->db, in, changing ? changed : 0, changing ? 0 : v1, a.ask());
        QCOMPARE(r.result.ok, ok);
        QCOMPARE(r.result.message.title, title);
        QCOMPARE(r.result.message.text, text);
        QCOMPARE(r.result.message.field, field);
        QCOMPARE(r.insertAtPosition, insertAt);
        QCOMPARE(a.asked.size(), questions);
        if (questions)
            QCOMPARE(a.asked.first().text,
                     QString("Pozitia %1 exista deja!\rDoriti sa inseram pozitia in acel loc ?").arg(poz));
        if (ok)
            QCOMPARE(r.targetIdvol, localit == "DEALU" ? dealu : v1);
        if (ok && rol.trimmed().isEmpty())
            QCOMPARE(r.input.rol, QString("0"));
    }

    void addPositionAtATakenNumberShiftsTheRest() {
        const qint64 idvol = f->volume("VALEA", 1, 1);
        const QList<qint64> ids = f->positions(idvol, {1, 2, 3, 4, 5, 6, 7});
        const PositionDialogSetup setup = Positions::prepareAdd(*f->db, "VALEA", "1", "1");
        QVERIFY(setup.refusal.ok);
        PositionInput in = setup.values;
        in.poz = 5;
        in.anulat = true;
        Answers yes({true});
        const PositionCheck checked = PositionRules::check(*f->db, in, 0, idvol, yes.ask());
        const CommandOutcome r = Positions::addPosition(*f->db, checked);
        QVERIFY(r.done);

        QList<int> old;
        for (qint64 id : ids)
            old << int(f->pozOf(id));
        QCOMPARE(old, (QList<int>{1, 2, 3, 4, 6, 7, 8}));
        const auto added = Navigation::position(*f->db, r.idid);
        QCOMPARE(added->poz, 5);
        QCOMPARE(added->anulat, QString("DA"));
        // The next addition proposes the following number, in any volume.
        QCOMPARE(Settings::ReadMachineSetting("ULTIMAPOZ"), QString("6"));
        f->position(f->volume("DEALU", 2, 1), 1);
        QCOMPARE(Positions::prepareAdd(*f->db, "DEALU", "2", "1").values.poz, 6);
        QCOMPARE(Positions::prepareAdd(*f->db, "DEALU", "2", "").refusal.message.text,
                 QString("Adaugati mai intai un volum!"));
    }

    void changePosition_data() {
        QTest::addColumn<QList<int>>("oldVolume");
        QTest::addColumn<bool>("oldVolumeStays");
        QTest::newRow("its volume's only position") << QList<int>{1} << false;
        QTest::newRow("one of several") << QList<int>{1, 2} << true;
    }
    void changePosition() {
        QFETCH(QList<int>, oldVolume);
        QFETCH(bool, oldVolumeStays);
        const qint64 from = f->volume("VALEA", 1, 1);
        const qint64 moved = f->positions(from, oldVolume).first();
        const qint64 to = f->volume("DEALU", 3, 4);
        f->positions(to, {1, 2});

        PositionInput in = Positions::prepareChange(*f->db, moved).values;
        QCOMPARE(in.localit, QString("VALEA"));
        in.localit = "DEALU";
        in.tipra = "3";
        in.volum = "4";
        in.poz = 2;
        in.rol = "r44";
        Answers yes({true});
        const CommandOutcome r =
            Positions::changePosition(*f->db, PositionRules::check(*f->db, in, moved, 0, yes.ask()));
        QVERIFY(r.done);
        QCOMPARE(r.goTo, (VolumeKey{"DEALU", 3, 4}));
        QCOMPARE(r.idid, moved);

        QCOMPARE(f->volumeExists(from), oldVolumeStays);
        QCOMPARE(Navigation::positions(*f->db, "VALEA", "1", "1").size(), oldVolume.size() - 1);
        QCOMPARE(f->numbers(to), (QList<int>{1, 2, 3}));
        const auto p = Navigation::position(*f->db, moved);
        QCOMPARE(p->idvol, to);
        QCOMPARE(p->poz, 2);
        QCOMPARE(p->rol, QString("R44"));
        QCOMPARE(f->positionRows(moved), f->positionRows(f->position(to, 9))); // its chapters went with it
    }

    void deletePosition_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("renumbering") << QList<bool>{true, true} << QList<int>{1, 2, 3, 4};
        QTest::newRow("leaving the gap") << QList<bool>{true, false} << QList<int>{1, 2, 4, 5};
        QTest::newRow("not deleted") << QList<bool>{false} << QList<int>{1, 2, 3, 4, 5};
    }
    void deletePosition() {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, after);
        const qint64 idvol = f->volume("VALEA", 1, 1);
        const QList<qint64> ids = f->positions(idvol, {1, 2, 3, 4, 5});
        const bool deleting = answers.first();

        Answers a(answers);
        const CommandOutcome r = Positions::deletePosition(*f->db, ids[2], a.ask());
        QCOMPARE(r.done, deleting);
        QCOMPARE(a.asked.first().title, QString("Stergere pozitie"));
        QCOMPARE(a.asked.first().text, QString("Doriti sa stergeti Pozitia 3 din Volumul 1 loc.VALEA ??"));
        QCOMPARE(f->numbers(idvol), after);
        QCOMPARE(f->positionRows(ids[2]) == 0, deleting);
        if (deleting) {
            QCOMPARE(a.asked.at(1).text, QString("Dupa stergere, renumerotam pozitiile urmatoare?"));
            QCOMPARE(r.idid, ids[3]); // the list goes on to the next position
            QCOMPARE(f->logLines(), QStringList{"Stergere Pozitie 3 Vol.1 loc.VALEA"});
        }
    }

    void deletingTheLastPositionOfTheListGoesToTheFirst() {
        const qint64 idvol = f->volume("VALEA", 1, 1);
        const QList<qint64> ids = f->positions(idvol, {1, 2});
        Answers yes({true, false});
        QCOMPARE(Positions::deletePosition(*f->db, ids[1], yes.ask()).idid, 0);
    }

    void deletingTheOnlyPositionDeletesTheVolume() {
        const qint64 idvol = f->volume("VALEA", 1, 1);
        const qint64 only = f->position(idvol, 1);
        Answers yes({true, true});
        QVERIFY(Positions::deletePosition(*f->db, only, yes.ask()).done);
        QCOMPARE(yes.asked.size(), 2);
        QCOMPARE(yes.asked.first().title, QString("Stergere volum"));
        QVERIFY(!f->volumeExists(idvol));
        QCOMPARE(f->positionRows(only), 0);
    }

    void renumberVolumes_data() {
        QTest::addColumn<int>("capacity1");
        QTest::addColumn<int>("capacity2");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("volume2Stays");
        QTest::newRow("volume 1 holds three") << 3 << 3 << QStringList{"1:1", "1:5", "2:2", "2:3", "2:9"}
                                              << QStringList{"1:1", "1:2", "1:3", "2:1", "2:2"} << true;
        QTest::newRow("volume 1 holds ten") << 10 << 3 << QStringList{"1:1", "1:5", "2:2", "2:3", "2:9"}
                                            << QStringList{"1:1", "1:2", "1:3", "1:4", "1:5"} << false;
        // More positions than places: the one left over keeps its volume, and a free number there.
        QTest::newRow("too few places") << 1 << 1 << QStringList{"1:1", "1:2", "2:1"}
                                        << QStringList{"1:1", "2:1", "2:2"} << true;
    }
    void renumberVolumes() {
        QFETCH(int, capacity1);
        QFETCH(int, capacity2);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, volume2Stays);
        const QList<qint64> volumes = {f->volume("VALEA", 1, 1, capacity1), f->volume("VALEA", 1, 2, capacity2)};
        const qint64 otherType = f->volume("VALEA", 2, 2, 1);
        const qint64 outside = f->position(otherType, 5);
        QList<qint64> ids;
        for (const QString& place : before)
            ids << f->position(volumes[place.section(':', 0, 0).toInt() - 1], place.section(':', 1).toInt());

        Answers yes({true});
        const CommandOutcome r = Positions::renumberVolumes(*f->db, "VALEA", "1", "1", yes.ask());
        QCOMPARE(yes.asked.first().text,
                 QString("Doriti sa renumerotati localitatea VALEA TIP 1\rincepand cu volumul 1?"));
        QVERIFY(r.done);
        QCOMPARE(r.message.text, QString("Renumerotarea s-a facut cu bine!"));
        QCOMPARE(places(ids), after);
        QCOMPARE(f->volumeExists(volumes[1]), volume2Stays);
        QCOMPARE(places({outside}), QStringList{"2:5"});
        QCOMPARE(r.idid, Navigation::positions(*f->db, "VALEA", "1", "1").last().idid);
        QCOMPARE(f->logLines(), QStringList{"Renumerotare localitate VALEA TIP 1, incepand cu volumul 1."});
    }

    void renumberNeedsAnswerAndPositions() {
        f->position(f->volume("VALEA", 1, 1), 1);
        Answers no;
        QVERIFY(!Positions::renumberVolumes(*f->db, "VALEA", "1", "1", no.ask()).done);
        Answers yes({true});
        const CommandOutcome r = Positions::renumberVolumes(*f->db, "VALEA", "1", "3", yes.ask());
        QVERIFY(!r.done);
        QCOMPARE(r.message.title, QString("Renumerotare"));
        QCOMPARE(r.message.text, QString("Nu aveti ce renumerota!"));
        QVERIFY(f->logLines().isEmpty());
    }
};

VELMORA_TEST(PositionsTest)
#include "PositionsTest.moc"
