#include "store/Schema.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void newDataDirGetsEveryTableWithItsColumns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("VOLUME") << "VOLUME" << 7 << "IDVOL"
                                << "POZSTART";
        QTest::newRow("IDENTIFICARE") << "IDENTIFICARE" << 56 << "IDID"
                                      << "CODEXPL4";
        QTest::newRow("CAP1") << "CAP1" << 13 << "IDID"
                              << "MENTIUNI";
        QTest::newRow("CAP2A") << "CAP2A" << 92 << "IDID"
                               << "EXTRA18";
        QTest::newRow("CAP2B") << "CAP2B" << 21 << "IDID"
                               << "IDCINEL";
        QTest::newRow("CAP2C") << "CAP2C" << 11 << "IDID"
                               << "S5";
        QTest::newRow("CAP4A") << "CAP4A" << 168 << "IDID"
                               << "S166";
        QTest::newRow("CAP5A") << "CAP5A" << 48 << "IDID"
                               << "T23";
        QTest::newRow("CAP5B") << "CAP5B" << 56 << "IDID"
                               << "N27";
        QTest::newRow("CAP7") << "CAP7" << 146 << "IDID"
                              << "SEMII72";
        QTest::newRow("CAP8") << "CAP8" << 160 << "IDID"
                              << "SEMII79";
        QTest::newRow("CAP9") << "CAP9" << 63 << "IDID"
                              << "N61";
        QTest::newRow("CAP10B") << "CAP10B" << 162 << "IDID"
                                << "POC20";
        QTest::newRow("CAP11") << "CAP11" << 41 << "IDID"
                               << "FISIER";
        QTest::newRow("LOG") << "LOG" << 5 << "IDLOG"
                             << "UTILIZATOR";
        QTest::newRow("ADEVERINTE") << "ADEVERINTE" << 3 << "IDADEV"
                                    << "SERVESTE";
    }
    void newDataDirGetsEveryTableWithItsColumns() {
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QTemporaryDir dir;
        Database db(dir.path());
        TableCreator::createMissingTables(db);
        const QStringList cols = db.columnNames(table);
        QCOMPARE(cols.size(), columns);
        QCOMPARE(cols.first(), first);
        QCOMPARE(cols.last(), last);
        // The database holds exactly the described columns, in order.
        QCOMPARE(cols, Schema::table(table).columnNames());
    }

    void creationMakesAll26InOrderAndIsRepeatable() {
        QTemporaryDir dir;
        Database db(dir.path());
        QCOMPARE(Schema::TableNames().size(), 26);
        QCOMPARE(TableCreator::createMissingTables(db), Schema::TableNames());
        QVERIFY(TableCreator::missingTables(db).isEmpty());
        db.insert("VOLUME", {{"IDVOL", 1}, {"LOCALIT", "Sat"}});
        const QString before = db.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
        QVERIFY(TableCreator::createMissingTables(db).isEmpty());
        QCOMPARE(db.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString(), before);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM VOLUME").toInt(), 1);
        // An index the layout has gained since the database was made is added at the next start.
        db.exec("DROP INDEX \"IX_CAP2B_LEASE\"");
        QVERIFY(TableCreator::createMissingTables(db).isEmpty());
        QVERIFY(db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'IX_CAP2B_LEASE'").isValid());
    }

    void onlyMissingTablesAreCreated() {
        QTemporaryDir dir;
        Database db(dir.path());
        // An existing table of the layout, with a column of its own besides, is kept as it is.
        db.exec("CREATE TABLE \"LOG\" (\"IDLOG\" DECIMAL(10,0), \"DATAL\" DATE, \"ORA\" CHAR(12), "
                "\"ACTIUNE\" CHAR(120), \"UTILIZATOR\" CHAR(16), \"ALTCEVA\" TEXT)");
        const QStringList created = TableCreator::createMissingTables(db);
        QCOMPARE(created.size(), 25);
        QVERIFY(!created.contains("LOG"));
        QCOMPARE(db.columnNames("LOG"), (QStringList{"IDLOG", "DATAL", "ORA", "ACTIUNE", "UTILIZATOR", "ALTCEVA"}));
    }

    void aTableOfAnotherLayoutIsRefusedBeforeAnythingIsCreated_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing column") << "CREATE TABLE LOG (IDLOG DECIMAL(10,0), ALTCEVA TEXT)"
                                        << "Tabelul LOG din baza de date";
        QTest::newRow("other type") << "CREATE TABLE LOG (IDLOG INTEGER, DATAL DATE)"
                                    << "Coloana IDLOG a tabelului LOG";
    }
    void aTableOfAnotherLayoutIsRefusedBeforeAnythingIsCreated() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Database db(dir.path());
        db.exec(table);
        try {
            TableCreator::createMissingTables(db);
            QFAIL("a table of another layout was accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QVERIFY(!db.tableExists("VOLUME"));
    }

    void scratchTableOfALayout() {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(TableCreator::createTableAs(db, "CAP2A", "TMPCAP2A"));
        QVERIFY(!TableCreator::createTableAs(db, "CAP2A", "TMPCAP2A"));
        QCOMPARE(db.columnNames("TMPCAP2A").size(), 92);
    }

    // A register left by a writer that stopped mid-transaction (its journal still beside it) is
    // a whole register: the probe rolls the journal back instead of calling it incomplete.
    void aRegisterLeftMidTransactionIsStillComplete() {
        QTemporaryDir live;
        QTemporaryDir crashed;
        {
            Database db(live.path());
            TableCreator::createMissingTables(db);
        }
        const QString path = live.filePath(Database::FileName);
        {
            QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            w.setDatabaseName(path);
            QVERIFY(w.open());
            QSqlQuery q(w);
            // A tiny cache makes the engine write changed pages into the file before the commit,
            // so the copy below is what a crash leaves: changed pages plus a hot journal.
            QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size=1")));
            QVERIFY(q.exec(QStringLiteral("BEGIN")));
            for (const QString& table : Schema::TableNames())
                QVERIFY2(q.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table)), qPrintable(q.lastError().text()));
            QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
            QVERIFY(QFile::copy(path, crashed.filePath(Database::FileName)));
            QVERIFY(QFile::copy(path + QStringLiteral("-journal"),
                                crashed.filePath(Database::FileName + QStringLiteral("-journal"))));
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        QVERIFY(TableCreator::isCompleteRegister(crashed.path()));
    }

    void codeLists() {
        QCOMPARE(Schema::codeName(Schema::KinshipNames(), 1), QString("cap de gospodarie"));
        QCOMPARE(Schema::codeName(Schema::KinshipNames(), 5), QString("neinrudit"));
        QCOMPARE(Schema::codeName(Schema::KinshipNames(), 6), QString());
        QCOMPARE(Schema::LandCategoryNames().size(), 11);
        QCOMPARE(Schema::codeName(Schema::LandCategoryNames(), 11), QString("Ape si balti"));
        QCOMPARE(Schema::MaterialNames().size(), 5);
        QCOMPARE(Schema::Cap1Columns.split(", "), Schema::table("CAP1").columnNames());
        QCOMPARE(Schema::Cap2bColumns.split(", "), Schema::table("CAP2B").columnNames());
    }
};

VELMORA_TEST(SchemaTest)
#include "SchemaTest.moc"
