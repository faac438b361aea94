#include "maintenance/CopyYear.h"
#include "app/SettingsKeys.h"
#include "tests/FailureOf.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

namespace {

// Two villages with two volumes each, three positions a volume.
struct Village : RegisterFixture {
    QList<qint64> ids; // in order: Sat A vol 1 (poz 1-3), Sat A vol 2, Sat B vol 1, Sat B vol 2
    Village() {
        Database::Transaction tx(*db);
        for (const char* sat : {"Sat A", "Sat B"}) {
            for (int v = 1; v <= 2; ++v)
                ids << positions(volume(sat, v, v), {1, 2, 3});
        }
        // The members each test lays out, instead of the head rows a new position gets.
        db->exec("DELETE FROM CAP1");
        tx.commit();
    }

    void member(qint64 idid, int year, int rand, const QString& name) {
        db->insert("CAP1", {{"IDID", idid}, {"ANUL", year}, {"RAND", rand}, {"NUME", name}});
    }
    QStringList members(qint64 idid, int year) {
        QStringList names;
        Cursor c = db->query("SELECT NUME FROM CAP1 WHERE IDID = ? AND ANUL = ? ORDER BY RAND", {idid, year});
        while (c.next())
            names << c.text("NUME");
        return names;
    }
    qint64 cell(const QString& table, const QString& column, qint64 idid, int year) {
        return db
            ->scalar(QString("SELECT \"%1\" FROM \"%2\" WHERE IDID = ? AND ANUL = ?").arg(column, table), {idid, year})
            .toLongLong();
    }
    void setCell(const QString& table, const QString& column, qint64 idid, int year, qint64 value) {
        db->update(table, {{column, value}}, "IDID = ? AND ANUL = ?", {idid, year});
    }
};

CopyYear::Choice choice(int from, int to, const QStringList& chapters) {
    CopyYear::Choice c;
    c.fromYear = from;
    c.toYear = to;
    c.chapters = chapters;
    return c;
}

} // namespace

class CopyYearTest : public QObject {
    Q_OBJECT

private slots:
    // Which positions a filter picks; every picked one's 2011 members become its 2010 members,
    // one without 2010 members loses its 2011 ones, and the others keep theirs.
    void theFilterPicksThePositionsWhoseMembersAreReplaced_data() {
        QTest::addColumn<QString>("localit");
        QTest::addColumn<int>("tipra");
        QTest::addColumn<int>("volum");
        QTest::addColumn<int>("poz");
        QTest::addColumn<QList<int>>("picked"); // indexes into the village's positions

        QTest::newRow("all") << QString() << 0 << 0 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("one village") << "Sat B" << 0 << 0 << 0 << QList<int>{6, 7, 8, 9, 10, 11};
        QTest::newRow("one type") << QString() << 2 << 0 << 0 << QList<int>{3, 4, 5, 9, 10, 11};
        QTest::newRow("a position number in every volume") << QString() << 0 << 0 << 2 << QList<int>{1, 4, 7, 10};
        QTest::newRow("combined") << "Sat A" << 1 << 1 << 3 << QList<int>{2};
    }
    void theFilterPicksThePositionsWhoseMembersAreReplaced() {
        QFETCH(QString, localit);
        QFETCH(int, tipra);
        QFETCH(int, volum);
        QFETCH(int, poz);
        QFETCH(QList<int>, picked);
        Village r;
        // Every position has a 2011 member; all but the last have 2010 members too.
        for (int i = 0; i < r.ids.size(); ++i) {
            if (i != 11) {
                r.member(r.ids[i], 2010, 1, QString("VECHI %1").arg(i));
                r.member(r.ids[i], 2010, 2, QString("COPIL %1").arg(i));
            }
            r.member(r.ids[i], 2011, 1, QString("NOU %1").arg(i));
            r.member(r.ids[i], 2012, 1, QString("ALT AN %1").arg(i));
        }
        r.setCell("CAP2A", "TOT1", r.ids[0], 2011, 55);
        r.setCell("CAP2A", "TOT1", r.ids[0], 2010, 66);

        CopyYear::Choice c = choice(2010, 2011, {"1"});
        if (!localit.isEmpty())
            c.localit = localit;
        if (tipra)
            c.tipra = tipra;
        if (volum)
            c.volum = volum;
        if (poz)
            c.poz = poz;
        VERIFY_DONE(CopyYear::run(*r.db, c));

        for (int i = 0; i < r.ids.size(); ++i) {
            const QStringList expected = !picked.contains(i) ? QStringList{QString("NOU %1").arg(i)}
                                         : i == 11
                                             ? QStringList{}
                                             : QStringList{QString("VECHI %1").arg(i), QString("COPIL %1").arg(i)};
            QCOMPARE(r.members(r.ids[i], 2011), expected);
            QCOMPARE(r.members(r.ids[i], 2012), QStringList{QString("ALT AN %1").arg(i)});
        }
        // Chapters not chosen stay as they were.
        QCOMPARE(r.cell("CAP2A", "TOT1", r.ids[0], 2011), 55);
    }

    void theAnimalsStartTheNewYearFromTheClosingStock() {
        Village r;
        const qint64 p = r.ids[0];
        // Chapter 8: 7 head at the end of the year in group 1-9, with movements in between.
        r.setCell("CAP8", "SEMII9", p, 2010, 7);
        r.setCell("CAP8", "SEMI9", p, 2010, 3);
        r.setCell("CAP8", "SEMI1", p, 2010, 2);
        r.setCell("CAP8", "SEMI4", p, 2010, 5);
        r.setCell("CAP8", "SEMII4", p, 2010, 6);
        r.setCell("CAP8", "SEMII79", p, 2010, 11);
        r.setCell("CAP8", "SEMI75", p, 2010, 4);
        r.setCell("CAP8", "SEMI4", p, 2011, 9);
        // Chapter 7: the first semester of the new year is the second of the old.
        r.setCell("CAP7", "SEMI1", p, 2010, 3);
        r.setCell("CAP7", "SEMII1", p, 2010, 8);
        r.setCell("CAP7", "SEMII72", p, 2010, 12);
        VERIFY_DONE(CopyYear::run(*r.db, choice(2010, 2011, {"7", "8"})));

        const struct {
            const char* table;
            const char* column;
            qint64 value;
        } expected[] = {
            {"CAP8", "SEMI1", 7},   {"CAP8", "SEMII1", 7},   {"CAP8", "SEMI9", 7},   {"CAP8", "SEMII9", 7},
            {"CAP8", "SEMI4", 0},   {"CAP8", "SEMII4", 0},   {"CAP8", "SEMI72", 11}, {"CAP8", "SEMII72", 11},
            {"CAP8", "SEMI79", 11}, {"CAP8", "SEMI75", 0},   {"CAP7", "SEMI1", 8},   {"CAP7", "SEMII1", 8},
            {"CAP7", "SEMI72", 12}, {"CAP7", "SEMII72", 12},
        };
        for (const auto& e : expected)
            QVERIFY2(r.cell(e.table, e.column, p, 2011) == e.value,
                     qPrintable(QString("%1.%2 = %3").arg(e.table, e.column).arg(r.cell(e.table, e.column, p, 2011))));
        // The source year is left as it was.
        QCOMPARE(r.cell("CAP8", "SEMI4", p, 2010), 5);
    }

    // Chapter 2c keeps every year in a column of one row; parcels and their holders go together.
    void forestsTakeTheYearColumnAndParcelsTheirHolders() {
        Village r;
        const qint64 p = r.ids[1];
        r.db->update("CAP2C", {{"S1", 100}, {"S2", 5}, {"S3", 7}}, "IDID = ? AND RAND = 1", {p});
        r.db->update("CAP2C", {{"S1", 40}}, "IDID = ? AND RAND = 2", {r.ids[2]});
        r.db->insert("CAP2B", {{"IDID", p}, {"ANUL", 2010}, {"RAND", 4}, {"TARLA", "T1"}, {"IDCINEL", -1}});
        r.db->insert("CAP2BTITULARI", {{"IDID", p}, {"ANUL", 2010}, {"RAND", 4}, {"TITULAR", "ION"}});
        r.db->insert("CAP2BTITULARI", {{"IDID", p}, {"ANUL", 2011}, {"RAND", 9}, {"TITULAR", "VECHI"}});
        VERIFY_DONE(CopyYear::run(*r.db, choice(2010, 2011, {"2b", "2c"})));
        QCOMPARE(
            r.db->scalar("SELECT S1 || ',' || S2 || ',' || S3 FROM CAP2C WHERE IDID = ? AND RAND = 1", {p}).toString(),
            QString("100,100,7"));
        // The filter takes every position: another one's row follows too.
        QCOMPARE(r.db->scalar("SELECT S2 FROM CAP2C WHERE IDID = ? AND RAND = 2", {r.ids[2]}).toInt(), 40);
        QCOMPARE(r.db->scalar("SELECT TARLA FROM CAP2B WHERE IDID = ? AND ANUL = 2011 AND RAND = 4", {p}).toString(),
                 QString("T1"));
        QStringList holders;
        Cursor c = r.db->query("SELECT TITULAR FROM CAP2BTITULARI WHERE IDID = ? AND ANUL = 2011", {p});
        while (c.next())
            holders << c.text("TITULAR");
        QCOMPARE(holders, QStringList{"ION"});
    }

    void theCopyIsLoggedAndTheNextStartMaintainsTheTables() {
        Village r;
        SettingsKeys::LastPack.writeNumber(40544);
        const CommandOutcome done = CopyYear::run(*r.db, choice(2012, 2011, {"3"}));
        QVERIFY(done.done);
        QCOMPARE(done.message.title, QString("Copiere Date pe 2011"));
        QCOMPARE(done.message.text, QString("Datele au fost copiate cu succes!"));
        QCOMPARE(r.logLines().last(), QString("Copiere date din anul 2012 in anul 2011"));
        QCOMPARE(SettingsKeys::LastPack.number(), 0.0);
    }

    // A statement that fails takes back the chapters copied before it; the message names its table.
    void aFailingTableUndoesTheWholeCopy() {
        Village r;
        r.member(r.ids[0], 2010, 1, "VECHI");
        r.member(r.ids[0], 2011, 1, "NOU");
        r.setCell("CAP2A", "TOT1", r.ids[0], 2010, 66);
        refuseChanges(*r.db, "blocat", "INSERT", "CAP3", "tabel blocat");
        const int logRows = r.logLines().size();
        const QString failure = failureOf([&] { CopyYear::run(*r.db, choice(2010, 2011, {"1", "2a", "3", "4a"})); });
        QVERIFY2(failure.contains("CAP3") && failure.contains("tabel blocat"), qPrintable(failure));
        QCOMPARE(r.members(r.ids[0], 2011), QStringList{"NOU"});
        QCOMPARE(r.cell("CAP2A", "TOT1", r.ids[0], 2011), 0);
        QCOMPARE(r.logLines().size(), logRows);
        QCOMPARE(r.db->transactionDepth(), 0);
    }

    void choicesThatCannotBeCopiedChangeNothing_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("chapters");
        QTest::newRow("same year") << 2011 << 2011 << QStringList{"1"};
        QTest::newRow("outside the register") << 2009 << 2011 << QStringList{"1"};
        QTest::newRow("a chapter without years") << 2010 << 2011 << QStringList{"1", "12"};
        QTest::newRow("no chapter") << 2010 << 2011 << QStringList{};
    }
    void choicesThatCannotBeCopiedChangeNothing() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, chapters);
        Village r;
        r.member(r.ids[0], 2010, 1, "VECHI");
        const CommandOutcome o = CopyYear::run(*r.db, choice(from, to, chapters));
        QVERIFY(!o.done);
        QVERIFY(o.badRequest);
        QVERIFY(!o.message.text.isEmpty());
        QCOMPARE(r.members(r.ids[0], 2011), QStringList{});
    }

    // Row 05 becomes row 04 less row 06 in every column group, where row 04's total is at least row 06's.
    void vinesBearingFruit_data() {
        QTest::addColumn<qint64>("tot4");
        QTest::addColumn<qint64>("tot6");
        QTest::addColumn<bool>("changed");
        QTest::newRow("more vines than young ones") << qint64(900) << qint64(300) << true;
        QTest::newRow("as many") << qint64(300) << qint64(300) << true;
        QTest::newRow("fewer vines than young ones") << qint64(200) << qint64(300) << false;
    }
    void vinesBearingFruit() {
        QFETCH(qint64, tot4);
        QFETCH(qint64, tot6);
        QFETCH(bool, changed);
        Village r;
        const qint64 p = r.ids[2];
        r.db->update("CAP2A",
                     {{"TOT4", tot4}, {"TOT6", tot6}, {"LOC4", tot4 - 100}, {"LOC6", 50}, {"EXTRA4", 7}, {"TOT5", 1}},
                     "IDID = ? AND ANUL = 2011", {p});
        r.db->update("CAP2A", {{"TOT4", 900}, {"TOT5", 1}}, "IDID = ? AND ANUL = 2012", {p});
        const CommandOutcome o = CopyYear::CopyVineToBearing(*r.db, 2011);
        QVERIFY(o.done);
        QCOMPARE(o.message.text, QString("Via a fost pusa toata pe rod!"));
        QCOMPARE(r.cell("CAP2A", "TOT5", p, 2011), changed ? tot4 - tot6 : 1);
        QCOMPARE(r.cell("CAP2A", "LOC5", p, 2011), changed ? tot4 - 150 : 0);
        QCOMPARE(r.cell("CAP2A", "EXTRA5", p, 2011), changed ? 7 : 0);
        QCOMPARE(r.cell("CAP2A", "TOT5", p, 2012), 1); // another year
    }
};

VELMORA_TEST(CopyYearTest)
#include "CopyYearTest.moc"
