#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

class NavigationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    void selectorsListWhatTheRegisterHas() {
        f->volume("VALEA", 3, 1);
        f->volume("VALEA", 1, 2);
        f->volume("VALEA", 1, 1);
        f->volume("DEALU", 2, 5);
        f->volume("   ", 1, 9);
        QCOMPARE(Navigation::localities(*f->db), (QStringList{"DEALU", "VALEA"}));
        QCOMPARE(Navigation::registerTypes(*f->db, "VALEA"), (QList<qint64>{1, 3}));
        QCOMPARE(Navigation::volumes(*f->db, "VALEA", 1), (QList<qint64>{1, 2}));
        QCOMPARE(Navigation::allVolumeNumbers(*f->db), (QList<qint64>{1, 2, 5, 9}));
    }

    void positionsOfTheChosenVolumeInNumberOrder_data() {
        QTest::addColumn<QString>("tipra");
        QTest::addColumn<QString>("volum");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::newRow("type 1 volume 1") << "1"
                                         << "1" << QList<qint64>{1, 2, 3};
        QTest::newRow("type 1 volume 2") << " 1 "
                                         << "2" << QList<qint64>{4};
        QTest::newRow("empty type") << ""
                                    << "1" << QList<qint64>{};
        QTest::newRow("empty volume") << "1"
                                      << "" << QList<qint64>{};
        QTest::newRow("not a number") << "unu"
                                      << "1" << QList<qint64>{};
    }
    void positionsOfTheChosenVolumeInNumberOrder() {
        QFETCH(QString, tipra);
        QFETCH(QString, volum);
        QFETCH(QList<qint64>, numbers);
        const qint64 v1 = f->volume("VALEA", 1, 1);
        f->positions(v1, {3, 1, 2});
        f->position(f->volume("VALEA", 1, 2), 4);
        // A position whose volume row is gone is listed nowhere.
        const qint64 lost = f->volume("VALEA", 1, 1);
        f->position(lost, 7);
        Volumes::DeleteVolumeRow(*f->db, lost);

        QList<qint64> found;
        for (const PositionRow& p : Navigation::positions(*f->db, "VALEA", tipra, volum))
            found << p.poz;
        QCOMPARE(found, numbers);
    }

    void nameAndAddressFollowTheRegisterType_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("type 1") << 1 << QVariantMap{{"NUME1", "POP ION"}, {"NUME3", "SC X SRL"}, {"STRADA1", "Mare"},
                                                    {"NR1", "5"},         {"BLOC1", "A"},        {"JUD2", "Cluj"}}
                                << "POP ION"
                                << "str.Mare nr.5 bl.A";
        QTest::newRow("type 2") << 2
                                << QVariantMap{{"NUME1", "POP ION"}, {"JUD2", "Cluj"}, {"STRADA2", " "}, {"NR2", "7"}}
                                << "POP ION"
                                << "jud.Cluj nr.7";
        QTest::newRow("type 3") << 3 << QVariantMap{{"NUME1", "POP ION"}, {"NUME3", "SC X SRL"}, {"STRADA3", "Garii"},
                                                    {"SCARA3", "B"},      {"ETAJ3", "2"},        {"APART3", "11"},
                                                    {"LOC3", "Iasi"}}
                                << "SC X SRL"
                                << "str.Garii sc.B et.2 ap.11";
        QTest::newRow("type 4") << 4
                                << QVariantMap{{"NUME3", "SC X SRL"},
                                               {"NUME4", "PUNCT DE LUCRU"},
                                               {"JUD4", "Iasi"},
                                               {"LOC4", "Lunca"},
                                               {"STRADA4", "Noua"}}
                                << "PUNCT DE LUCRU"
                                << "jud.Iasi loc.Lunca str.Noua";
        QTest::newRow("long address is cut")
            << 1
            << QVariantMap{{"STRADA1", QString(32, 'S')},
                           {"NR1", QString(32, 'N')},
                           {"BLOC1", QString(16, 'B')},
                           {"SCARA1", "C"}}
            << "" << ("str." + QString(32, 'S') + " nr." + QString(32, 'N') + " bl." + QString(16, 'B')).left(90);
    }
    void nameAndAddressFollowTheRegisterType() {
        QFETCH(int, tipra);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const qint64 idid = f->position(f->volume("VALEA", tipra, 1), 1);
        RowValues values;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            values << qMakePair(it.key(), it.value());
        f->db->update("IDENTIFICARE", values, "IDID = ?", {idid});

        const QList<PositionRow> listed = Navigation::positions(*f->db, "VALEA", QString::number(tipra), "1");
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().numeAf, name);
        QCOMPARE(listed.first().adresaAf, address);
        QCOMPARE(Navigation::position(*f->db, idid)->adresaAf, address);
    }

    void membersBoxListsTheYearsMembers() {
        const qint64 idid = f->position(f->volume("VALEA", 1, 1), 1);
        f->db->update("CAP1", {{"NUME", "ABCESCU"}, {"INIT", "I"}, {"PRENUME", "DEFAN"}}, "IDID = ? AND ANUL = 2012",
                      {idid});
        f->db->insert("CAP1", {{"IDID", idid}, {"ANUL", 2012}, {"RAND", 3}, {"NUME", "POP"}, {"PRENUME", "ANA"}});
        f->db->insert(
            "CAP1",
            {{"IDID", idid}, {"ANUL", 2012}, {"RAND", 2}, {"NUME", "ABCESCU"}, {"INIT", " "}, {"PRENUME", "GHIA"}});
        f->db->insert("CAP1", {{"IDID", idid}, {"ANUL", 2013}, {"RAND", 2}, {"NUME", "ALTUL"}, {"PRENUME", "AN"}});
        QCOMPARE(Navigation::memberLines(*f->db, idid, 2012),
                 (QStringList{"1. ABCESCU I. DEFAN", "2. ABCESCU GHIA", "3. POP ANA"}));
    }
};

VELMORA_TEST(NavigationTest)
#include "NavigationTest.moc"
