#include "register/Volumes.h"
#include "register/Navigation.h"
#include "register/Positions.h"
#include "register/VolumeRules.h"
#include "store/DbError.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

class VolumesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    void dialogChecks_data() {
        QTest::addColumn<QString>("localit");
        QTest::addColumn<int>("tipra");
        QTest::addColumn<int>("volum");
        QTest::addColumn<int>("nrfile");
        QTest::addColumn<int>("pozstart");
        QTest::addColumn<bool>("changingItself");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("questions");
        const QString none;
        // VALEA already has volume 2 of type 1.
        QTest::newRow("same number and type") << " valea " << 1 << 2 << 10 << 1 << false << false << false
                                              << "Volumul exista deja !!" << RegisterField::VolumeEdit << 0;
        QTest::newRow("same number, another type")
            << "VALEA" << 3 << 2 << 10 << 1 << false << false << true << "" << none << 0;
        QTest::newRow("the changed volume itself")
            << "VALEA" << 1 << 2 << 10 << 1 << true << false << true << "" << none << 0;
        QTest::newRow("no volume number") << "VALEA" << 1 << 0 << 10 << 1 << false << false << false
                                          << "Lipseste numarul volumului!" << RegisterField::VolumeEdit << 0;
        QTest::newRow("no capacity") << "VALEA" << 1 << 3 << 0 << 1 << false << false << false
                                     << "Lipseste numarul de pozitii!" << RegisterField::NrFile << 0;
        QTest::newRow("no first position") << "VALEA" << 1 << 3 << 10 << 0 << false << false << false
                                           << "Lipseste numarul primei pozitii!" << RegisterField::PozStart << 0;
        QTest::newRow("first position 5, no")
            << "VALEA" << 1 << 3 << 10 << 5 << false << false << false << "" << none << 1;
        QTest::newRow("first position 5, yes")
            << "VALEA" << 1 << 3 << 10 << 5 << false << true << true << "" << none << 1;
        QTest::newRow("locality of one letter") << " a " << 1 << 3 << 10 << 1 << false << false << false
                                                << "Numele localitatii este incomplet!" << RegisterField::Locality << 0;
    }
    void dialogChecks() {
        QFETCH(QString, localit);
        QFETCH(int, tipra);
        QFETCH(int, volum);
        QFETCH(int, nrfile);
        QFETCH(int, pozstart);
        QFETCH(bool, changingItself);
        QFETCH(bool, answer);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(int, questions);
        const qint64 existing = f->volume("VALEA", 1, 2);

        VolumeInput in{localit, tipra, "", volum, nrfile, pozstart, false};
        Answers answers({answer});
        const RuleResult r = VolumeRules::check(*f->db, in, changingItself ? existing : 0, answers.ask());
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.message.text, text);
        QCOMPARE(r.message.field, field);
        QCOMPARE(answers.asked.size(), questions);
        if (questions) {
            QCOMPARE(answers.asked.first().title, QString("Memorare Volum"));
            QCOMPARE(
                answers.asked.first().text,
                QString("Dupa lege, volumul se numeroteaza incepand cu pozitia 001.\rContinuam asa cum ati ales?"));
        }
        QCOMPARE(in.localit, localit.trimmed().toUpper()); // the dialog shows the cleaned text
    }

    void addVolumeStartsWithOnePositionAndSharesTheCode_data() {
        QTest::addColumn<QString>("siruta");
        QTest::addColumn<int>("pozstart");
        QTest::newRow("new code") << "98765" << 1;
        QTest::newRow("empty code empties the locality's") << "" << 1;
        QTest::newRow("first position 5") << "98765" << 5;
    }
    void addVolumeStartsWithOnePositionAndSharesTheCode() {
        QFETCH(QString, siruta);
        QFETCH(int, pozstart);
        const qint64 type1 = f->volume("VALEA", 1, 1, 10, 1, "111");
        const qint64 type3 = f->volume("VALEA", 3, 1, 10, 1, "111");
        const qint64 other = f->volume("DEALU", 1, 1, 10, 1, "222");

        const CommandOutcome r = Volumes::addVolume(*f->db, {"VALEA", 2, siruta, 4, 50, pozstart, false});
        QVERIFY(r.done);
        QCOMPARE(r.message.title, QString("Adaugare volum"));
        QCOMPARE(r.message.text, QString("Volumul a fost adaugat cu succes!"));
        QCOMPARE(r.goTo, (VolumeKey{"VALEA", 2, 4}));

        const QList<PositionRow> listed = Navigation::positions(*f->db, *r.goTo);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().poz, pozstart);
        QCOMPARE(listed.first().rol, QString("0"));
        QCOMPARE(listed.first().anulat, QString("NU"));
        for (qint64 idvol : {type1, type3, listed.first().idvol})
            QCOMPARE(Volumes::load(*f->db, idvol)->siruta, siruta);
        QCOMPARE(Volumes::load(*f->db, other)->siruta, QString("222"));
        QCOMPARE(f->logLines(), QStringList{"Adaugare volum 4 tip 2 loc.VALEA, 50 pozitii."});
    }

    void changeVolumeShiftsOrRenumbers_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("oldStart");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<bool>("renumber");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("first position 1 to 101")
            << QList<int>{1, 2, 7, 9} << 1 << 101 << false << QList<int>{101, 102, 107, 109};
        QTest::newRow("first position 101 to 1")
            << QList<int>{101, 102, 107, 109} << 101 << 1 << false << QList<int>{1, 2, 7, 9};
        QTest::newRow("same first position") << QList<int>{1, 2, 7, 9} << 1 << 1 << false << QList<int>{1, 2, 7, 9};
        QTest::newRow("renumbered") << QList<int>{1, 2, 7, 9} << 1 << 1 << true << QList<int>{1, 2, 3, 4};
        QTest::newRow("renumbered from 5") << QList<int>{1, 2, 7, 9} << 1 << 5 << true << QList<int>{5, 6, 7, 8};
    }
    void changeVolumeShiftsOrRenumbers() {
        QFETCH(QList<int>, before);
        QFETCH(int, oldStart);
        QFETCH(int, newStart);
        QFETCH(bool, renumber);
        QFETCH(QList<int>, after);
        const qint64 idvol = f->volume("VALEA", 1, 1, 10, oldStart);
        const QList<qint64> ids = f->positions(idvol, before);
        const qint64 untouched = f->position(f->volume("VALEA", 1, 2, 10, oldStart), before.first());

        const CommandOutcome r = Volumes::changeVolume(*f->db, idvol, {"VALEA", 1, "", 3, 20, newStart, renumber});
        QVERIFY(r.done);
        QCOMPARE(r.goTo, (VolumeKey{"VALEA", 1, 3}));
        QList<int> numbers;
        for (qint64 id : ids)
            numbers << int(f->pozOf(id));
        QCOMPARE(numbers, after);
        QCOMPARE(f->pozOf(untouched), before.first());
        QCOMPARE(f->logLines(), QStringList{QString("Modificare Volum 1 loc.VALEA TIP 1 in Volum 3 / VALEATIP 1 "
                                                    "pozitii 20 prima %1")
                                                .arg(newStart)});
    }

    void changeVolumeCodeReachesTheWholeLocality_data() {
        QTest::addColumn<QString>("siruta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a code") << "555"
                                << "555";
        QTest::newRow("no code leaves them") << ""
                                             << "111";
    }
    void changeVolumeCodeReachesTheWholeLocality() {
        QFETCH(QString, siruta);
        QFETCH(QString, expected);
        const qint64 changed = f->volume("VALEA", 1, 1, 10, 1, "111");
        const qint64 sibling = f->volume("VALEA", 3, 7, 10, 1, "111");
        const qint64 other = f->volume("DEALU", 1, 1, 10, 1, "222");
        QVERIFY(Volumes::changeVolume(*f->db, changed, {"VALEA", 1, siruta, 1, 10, 1, false}).done);
        QCOMPARE(Volumes::load(*f->db, changed)->siruta, expected);
        QCOMPARE(Volumes::load(*f->db, sibling)->siruta, expected);
        QCOMPARE(Volumes::load(*f->db, other)->siruta, QString("222"));
    }

    void deleteVolume_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no") << QList<bool>{false} << false;
        QTest::newRow("yes, then no") << QList<bool>{true, false} << false;
        QTest::newRow("yes twice") << QList<bool>{true, true} << true;
    }
    void deleteVolume() {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, deleted);
        const qint64 gone = f->volume("VALEA", 1, 1);
        const QList<qint64> goneIds = f->positions(gone, {1, 2, 3});
        const qint64 kept = f->volume("VALEA", 1, 2);
        const QList<qint64> keptIds = f->positions(kept, {1, 2});
        // Rows of the chapters that start empty, in two years, so every kind of table is involved.
        for (qint64 id : goneIds + keptIds) {
            for (int year : {2010, 2013}) {
                f->db->insert("CAP2B", {{"IDID", id}, {"ANUL", year}, {"RAND", 1}});
                f->db->insert("CAP2BTITULARI", {{"IDID", id}, {"ANUL", year}, {"RAND", 1}});
            }
            f->db->insert("CAP12", {{"IDID", id}, {"RAND", 1}, {"OBS", "x"}});
            f->db->insert("CAP13", {{"IDID", id}, {"RAND", 1}, {"OBS", "x"}});
        }
        f->db->insert("ADEVERINTE", {{"IDADEV", 1}, {"TIPADEV", "x"}});
        const QMap<QString, int> keptRows = f->rowCounts(keptIds.first());
        const QMap<QString, int> before = f->rowCounts();

        Answers a(answers);
        const CommandOutcome r = Volumes::deleteVolume(*f->db, gone, a.ask());
        QCOMPARE(r.done, deleted);
        QCOMPARE(a.asked.first().title, QString("Stergere volum"));
        QCOMPARE(a.asked.first().text, QString("Doriti sa stergeti Volumul 1 din VALEA ??"));
        if (a.asked.size() > 1)
            QCOMPARE(a.asked.at(1).text, QString("ATENTIE !\rIl stergem de tot de tot !!\rSigur continuam ?"));
        if (!deleted) {
            QCOMPARE(f->rowCounts(), before);
            return;
        }
        QVERIFY(!f->volumeExists(gone));
        QVERIFY(f->volumeExists(kept));
        for (qint64 id : goneIds)
            QCOMPARE(f->positionRows(id), 0);
        for (qint64 id : keptIds)
            QCOMPARE(f->rowCounts(id), keptRows);
        QCOMPARE(f->rowCounts()["ADEVERINTE"], 1);
        QCOMPARE(f->logLines(), QStringList{"Stergere Volumul 1 loc.VALEA"});
    }

    void deleteVolumeIsAllOrNothing() {
        const qint64 idvol = f->volume("VALEA", 1, 1);
        f->positions(idvol, {1, 2});
        const QMap<QString, int> before = f->rowCounts();
        // The chapters before CAP9 are already emptied when the engine refuses CAP9's rows.
        refuseChanges(*f->db, "refuse_cap9", "DELETE", "CAP9", "disc plin");

        Answers yes({true, true});
        QVERIFY_THROWS_EXCEPTION(DbError, Volumes::deleteVolume(*f->db, idvol, yes.ask()));
        QCOMPARE(f->db->transactionDepth(), 0);
        QCOMPARE(f->rowCounts(), before);
        QVERIFY(f->logLines().isEmpty());
    }

    void commandsNeedAListedPosition() {
        QCOMPARE(Volumes::prepareChange(*f->db, 0).refusal.message.text, QString("Nu aveti ce modifica!"));
        Answers yes({true, true});
        const CommandOutcome r = Volumes::deleteVolume(*f->db, 0, yes.ask());
        QVERIFY(!r.done);
        QCOMPARE(r.message.text, QString("Nu aveti ce sterge!"));
        QCOMPARE(r.message.field, RegisterField::PositionsList);
        QVERIFY(yes.asked.isEmpty());
    }
};

VELMORA_TEST(VolumesTest)
#include "VolumesTest.moc"
