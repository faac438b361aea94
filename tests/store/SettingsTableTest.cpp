#include "store/SettingsTable.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "store/WriteBatch.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

class SettingsTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_location;
    std::unique_ptr<Database> m_db;

private slots:
    void init() {
        if (!TestDirs::onServer())
            QSKIP("the settings are a table on a database server only (VELMORA_TEST_SERVER)");
        m_location = TestDirs::registerLocation(m_dir.path());
        m_db = std::make_unique<Database>(m_location);
        TableCreator::createMissingTables(*m_db);
    }
    void cleanup() { m_db.reset(); }

    void valuesReadBackWhateverTheCaseOfTheirNames() {
        SettingsTable t(*m_db);
        t.write("const", "Comuna", "Valea Mare");
        QCOMPARE(t.read("CONST", "COMUNA"), QString("Valea Mare"));
        QCOMPARE(t.read("CONST", "JUDET"), QString());
        t.eraseSection("Const");
        QCOMPARE(t.read("CONST", "COMUNA"), QString());
    }

    // Every change of a counter is seen by the next one, from any connection, and a change undone
    // with its transaction is not kept.
    void countersAdvanceUnderTheRowLock() {
        SettingsTable t(*m_db);
        auto next = [](SettingsTable& table) {
            return table.update("INDEX", "IDID", [](const QString& v) { return QString::number(v.toLongLong() + 1); });
        };
        QCOMPARE(next(t), QString("1"));
        Database other(m_location);
        SettingsTable o(other);
        QCOMPARE(next(o), QString("2"));
        {
            Database::Transaction tx(*m_db);
            QCOMPARE(next(t), QString("3"));
        }
        QCOMPARE(next(o), QString("3"));
        QCOMPARE(t.read("index", "idid"), QString("3"));
    }

    // A plain counter is taken and advanced in one statement; anything else is left to update().
    void aCounterAdvancesInOneStatement() {
        SettingsTable t(*m_db);
        QCOMPARE(t.advance("INDEX", "IDLOG"), qint64(-1)); // no row yet
        t.write("INDEX", "IDLOG", "41");
        {
            Database::Transaction tx(*m_db);
            QCOMPARE(t.advance("index", "idlog"), qint64(41));
            QCOMPARE(t.advance("INDEX", "IDLOG"), qint64(42));
            t.write("INDEX", "ODD", "12.5");
            QCOMPARE(t.advance("INDEX", "ODD"), qint64(-1));
            // The transaction is still usable after a counter it could not advance.
            QCOMPARE(t.advance("INDEX", "IDLOG"), qint64(43));
            tx.commit();
        }
        QCOMPARE(t.read("INDEX", "IDLOG"), QString("44"));
        QCOMPARE(t.read("INDEX", "ODD"), QString("12.5"));
    }

    // A numbered row goes in with the counter's step and the command's other writes, in one
    // statement; a counter holding anything else numbers nothing, and the other writes still run.
    void aCounterNumbersARowInTheSameStatement() {
        SettingsTable t(*m_db);
        m_db->insert("VOLUME", {{"IDVOL", 7}, {"VOLUM", 1}, {"LOCALIT", "VECHI"}});
        const RowValues line{{"DATAL", QDate(2012, 3, 4)}, {"ORA", "10:11:12"}, {"ACTIUNE", "O'Brien; \"x\""}};
        const auto run = [&](const QString& locality) {
            WriteBatch batch(*m_db);
            const int logged = t.advanceInto(batch, "INDEX", "IDLOG", "LOG", "IDLOG", line);
            const int renamed = batch.update("VOLUME", {{"LOCALIT", locality}}, "IDVOL = ?", {7});
            const QList<int> written = batch.run();
            return qMakePair(written.value(logged), written.value(renamed));
        };
        t.write("INDEX", "IDLOG", "41");
        QCOMPARE(run("NOUA"), qMakePair(1, 1));
        QCOMPARE(t.read("INDEX", "IDLOG"), QString("42"));
        Cursor c = m_db->query("SELECT * FROM LOG");
        QVERIFY(c.next());
        QCOMPARE(c.integer("IDLOG"), 41);
        QCOMPARE(c.date("DATAL"), QDate(2012, 3, 4));
        QCOMPARE(c.text("ACTIUNE"), QString("O'Brien; \"x\""));
        t.write("INDEX", "IDLOG", "abc");
        QCOMPARE(run("ALTA"), qMakePair(0, 1));
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOG").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT LOCALIT FROM VOLUME WHERE IDVOL = 7").toString(), QString("ALTA"));
    }

    void aSettingsFileRoundTrips() {
        SettingsTable t(*m_db);
        const QStringList lines = {"[42]",    "VER=1.0138", "[CONST]", "ANUL=2", "COMUNA=Deal = Vale",
                                   "[INDEX]", "IDID=41"};
        t.replaceWith(QStringList{"[OLD]", "X=1"} + QStringList{"junk line"});
        t.replaceWith(lines);
        QCOMPARE(t.lines(), lines);
    }
};

VELMORA_TEST(SettingsTableTest)
#include "SettingsTableTest.moc"
