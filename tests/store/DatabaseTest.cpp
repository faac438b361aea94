#include "store/Database.h"
#include "store/BulkInsert.h"
#include "store/DbError.h"
#include "store/ServerStatements.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class DatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

    QList<qint64> volumes() {
        QList<qint64> ids;
        Cursor c = m_db->query("SELECT IDVOL FROM VOLUME ORDER BY IDVOL");
        while (c.next())
            ids << c.integer("IDVOL");
        return ids;
    }

private slots:
    void init() {
        m_db = std::make_unique<Database>(TestDirs::registerLocation(m_dir.path() + "/Data"));
        TableCreator::createMissingTables(*m_db);
    }
    void cleanup() {
        m_db.reset();
        QFile::remove(m_dir.path() + "/Data/Velmora.db");
    }

    void valuesAreHeldToTheirColumns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        const QString long70(70, 'x');
        QTest::newRow("text cut to width") << "NUME1" << QVariant(long70) << QVariant(QString(68, 'x'));
        QTest::newRow("text at width") << "ROL" << QVariant("123456789") << QVariant("123456789");
        QTest::newRow("trailing blanks") << "ROL" << QVariant("12  ") << QVariant("12");
        QTest::newRow("max digits") << "POZ" << QVariant(999999) << QVariant(qint64(999999));
        QTest::newRow("negative max") << "POZ" << QVariant(-99999) << QVariant(qint64(-99999));
        QTest::newRow("minus sign needs a place") << "POZ" << QVariant(-999999) << QVariant();
        QTest::newRow("one digit too many") << "POZ" << QVariant(1000000) << QVariant();
        QTest::newRow("numeric text") << "POZ" << QVariant("42") << QVariant(qint64(42));
        QTest::newRow("not a number") << "POZ" << QVariant("4x2") << QVariant();
    }
    void valuesAreHeldToTheirColumns() {
        QFETCH(QString, column);
        QFETCH(QVariant, given);
        QFETCH(QVariant, stored);
        try {
            m_db->insert("IDENTIFICARE", {{"IDID", 1}, {column, given}});
            QVERIFY2(stored.isValid(), "a value that does not fit was stored");
            QCOMPARE(m_db->scalar(QString("SELECT \"%1\" FROM IDENTIFICARE").arg(column)), stored);
        } catch (const DbError& e) {
            QVERIFY2(!stored.isValid(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(column), "the message names the column");
            QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM IDENTIFICARE").toInt(), 0);
        }
    }

    void rawStatementsCannotStoreWhatADbaseFieldCannotHold() {
        QVERIFY_THROWS_EXCEPTION(DbError, m_db->exec("INSERT INTO VOLUME (IDVOL, TIPRA) VALUES (1, 1234567)"));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 m_db->exec("INSERT INTO VOLUME (IDVOL, SIRUTA) VALUES (1, ?)", {QString(9, '1')}));
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM VOLUME").toInt(), 0);
    }

    void hostileTextIsStoredAndReadBackExactly() {
        const QString text = "O'Brien \"; DROP TABLE VOLUME; -- SELECT * FROM LOG";
        m_db->insert("CAP1",
                     {{"IDID", 7}, {"ANUL", 2010}, {"RAND", 1}, {"MENTIUNI", text}, {"DATAN", QDate(1970, 5, 3)}});
        Cursor c = m_db->query("SELECT * FROM CAP1 WHERE MENTIUNI = ?", {text});
        QVERIFY(c.next());
        QCOMPARE(c.text("MENTIUNI"), text);
        QCOMPARE(c.integer("idid"), 7);
        QCOMPARE(c.date("DATAN"), QDate(1970, 5, 3));
        QVERIFY(c.isNull("CNP"));
        QVERIFY(m_db->tableExists("VOLUME"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.text("NOSUCHFIELD"));
    }

    // Values travel beside the statement: letters, quotes, a backslash, a question mark and a
    // null arrive as given, and a mark inside a quoted text is not a value's place.
    void statementValuesArriveAsGiven() {
        const QString text = QString::fromUtf8("Ștefan Țăran \\ 'x' ? \"y\"");
        m_db->exec("INSERT INTO CAP1 (IDID, ANUL, RAND, MENTIUNI, DATAN, NUME) VALUES (?, ?, ?, ?, ?, ?)",
                   {qint64(9), 2010, 3, text, QDate(2001, 2, 3), QVariant()});
        QCOMPARE(m_db->exec("UPDATE CAP1 SET RAND = ? WHERE IDID = ? AND MENTIUNI <> '?'", {4, 9}), 1);
        Cursor c = m_db->query("SELECT RAND, MENTIUNI, DATAN, NUME FROM CAP1 WHERE IDID = ?", {9});
        QVERIFY(c.next());
        QCOMPARE(c.integer("RAND"), 4);
        QCOMPARE(c.text("MENTIUNI"), text);
        QCOMPARE(c.date("DATAN"), QDate(2001, 2, 3));
        QVERIFY(c.isNull("NUME"));
    }

    void marksAreNumberedOutsideQuotes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("plain") << "UPDATE T SET A = ? WHERE B = ?"
                               << "UPDATE T SET A = $1 WHERE B = $2";
        QTest::newRow("in texts") << "SELECT '?', \"a?\" FROM T WHERE X = ?"
                                  << "SELECT '?', \"a?\" FROM T WHERE X = $1";
        QTest::newRow("doubled quote") << "SELECT 'it''s ?' WHERE X = ?"
                                       << "SELECT 'it''s ?' WHERE X = $1";
    }
    void marksAreNumberedOutsideQuotes() {
        QFETCH(QString, sql);
        QFETCH(QString, numbered);
        QCOMPARE(ServerStatements::numbered(sql), numbered);
    }

    void engineErrorsCarryTheEnginesMessage() {
        try {
            m_db->exec("SELECT * FROM NOSUCHTABLE");
            QFAIL("a bad statement went through");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("NOSUCHTABLE", Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }

    void nestedTransactionsUndoTheirOwnPartOnly() {
        m_db->begin();
        m_db->insert("VOLUME", {{"IDVOL", 1}});
        {
            Database::Transaction inner(*m_db);
            m_db->insert("VOLUME", {{"IDVOL", 2}});
            // left without commit: only this part is undone
        }
        m_db->commit();
        QCOMPARE(volumes(), QList<qint64>{1});

        try {
            Database::Transaction tx(*m_db);
            m_db->insert("VOLUME", {{"IDVOL", 3}});
            m_db->insert("VOLUME", {{"IDVOL", 12345678901LL}}); // fails half-way
            tx.commit();
        } catch (const DbError&) {
        }
        QCOMPARE(volumes(), QList<qint64>{1});
        QCOMPARE(m_db->transactionDepth(), 0);
    }

    // Loops that change rows while they walk a query (renumbering, recalculations, the demo
    // register) must see every row of it, on either engine, even when they run the same query
    // again inside.
    void aCursorWalkedWhileWritingSeesEveryRow() {
        {
            BulkInsert in(*m_db, "VOLUME", {"IDVOL", "VOLUM"});
            for (int id = 1; id <= 5; ++id)
                in.add({id, 0});
        }
        int seen = 0;
        Cursor c = m_db->query("SELECT IDVOL FROM VOLUME ORDER BY IDVOL");
        while (c.next()) {
            ++seen;
            m_db->exec("UPDATE VOLUME SET VOLUM = ? WHERE IDVOL = ?", {seen, c.integer("IDVOL")});
            QCOMPARE(volumes().size(), 5);
        }
        QCOMPARE(seen, 5);
        QCOMPARE(m_db->scalar("SELECT SUM(VOLUM) FROM VOLUME").toInt(), 1 + 2 + 3 + 4 + 5);
    }

    // A read used before the upgrade adds a column is used again after it, and sees the column.
    void aReadAfterATableGainsAColumnSeesIt() {
        m_db->insert("VOLUME", {{"IDVOL", 1}});
        const QString sql = "SELECT * FROM VOLUME WHERE IDVOL = ?";
        const int before = m_db->query(sql, {1}).fieldCount();
        m_db->exec("ALTER TABLE VOLUME ADD COLUMN EXTRA1 INTEGER");
        Cursor c = m_db->query(sql, {1});
        QCOMPARE(c.fieldCount(), before + 1);
        QVERIFY(c.next());
    }

    void unwritableDataDirIsRefusedNamingIt() {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the check needs an ordinary user");
        QTemporaryDir parent;
        const QString ro = parent.path() + "/ro";
        QVERIFY(QDir().mkpath(ro));
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
        try {
            Database db(ro);
            QFAIL("opened a database in a folder that cannot be written");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(ro)), qPrintable(e.message()));
        }
    }

    void dataDirThatIsAFileIsRefusedNamingIt() {
        QTemporaryDir parent;
        const QString notDir = parent.path() + "/fisier";
        QFile f(notDir);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        try {
            Database db(notDir + "/Data");
            QFAIL("opened a database below a file");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(notDir)), qPrintable(e.message()));
        }
    }
};

VELMORA_TEST(DatabaseTest)
#include "DatabaseTest.moc"
