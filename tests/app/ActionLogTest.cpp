#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class ActionLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

    void fillLog(int rows) {
        Database::Transaction tx(*m_db);
        for (int i = 1; i <= rows; ++i)
            m_db->insert("LOG", {{"IDLOG", i}, {"ACTIUNE", "x"}});
        tx.commit();
    }

private slots:
    void init() {
        AppState::current().DataDir = m_dir.path();
        QFile::remove(m_dir.path() + "/Velmora.set");
        m_db = std::make_unique<Database>(m_dir.path());
        TableCreator::createMissingTables(*m_db);
        m_db->exec("DELETE FROM LOG");
    }
    void cleanup() { m_db.reset(); }

    void writeLogRecordsOneRowCutToItsColumns() {
        AppState::current().OperatorName = "CALCULATOR-PRIMARIE - functionar";
        const QString text = QString("Stergere Volumul 3 loc.") + QString(200, 'L') + "\"; DROP TABLE LOG;";
        ActionLog::WriteLog(*m_db, "Pornire Velmora");
        ActionLog::WriteLog(*m_db, text);
        Cursor c = m_db->query("SELECT * FROM LOG ORDER BY IDLOG");
        QVERIFY(c.next());
        QCOMPARE(c.integer("IDLOG"), 1);
        QCOMPARE(c.text("ACTIUNE"), QString("Pornire Velmora"));
        QCOMPARE(c.date("DATAL"), QDate::currentDate());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(c.text("ORA")).hasMatch());
        QCOMPARE(c.text("UTILIZATOR"), QString("CALCULATOR-PRIMA"));
        QVERIFY(c.next());
        QCOMPARE(c.integer("IDLOG"), 2);
        QCOMPARE(c.text("ACTIUNE"), text.left(120));
        // Identifiers are reserved a block at a time: the counter is past the block.
        QCOMPARE(Settings::PeekId("IDLOG"), 1 + ActionLog::IdBlock);
    }

    void trimKeepsTheLastThousand_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("lowest");
        QTest::newRow("999 rows") << 999 << 999 << 1;
        QTest::newRow("1000 rows") << 1000 << 1000 << 1;
        QTest::newRow("1500 rows") << 1500 << 1001 << 500;
    }
    void trimKeepsTheLastThousand() {
        QFETCH(int, rows);
        QFETCH(int, left);
        QFETCH(int, lowest);
        fillLog(rows);
        QCOMPARE(ActionLog::TrimLog(*m_db), rows - left);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOG").toInt(), left);
        QCOMPARE(m_db->scalar("SELECT MIN(IDLOG) FROM LOG").toInt(), lowest);
        QCOMPARE(m_db->scalar("SELECT MAX(IDLOG) FROM LOG").toInt(), rows);
    }
};

VELMORA_TEST(ActionLogTest)
#include "ActionLogTest.moc"
