#include "store/ServerAddress.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/ServerSql.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class ServerAddressTest : public QObject {
    Q_OBJECT

private slots:
    void addressesAreRead_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("usable");
        QTest::newRow("full") << "postgresql://srv.primarie.ro:5433/registru?user=ana"
                              << "srv.primarie.ro" << 5433 << "registru"
                              << "ana" << true;
        QTest::newRow("user before host") << "postgres://ana@10.0.0.5/registru"
                                          << "10.0.0.5" << 0 << "registru"
                                          << "ana" << true;
        QTest::newRow("socket folder") << "postgresql://%2Fvar%2Frun%2Fpostgresql/registru"
                                       << "/var/run/postgresql" << 0 << "registru"
                                       << "" << true;
        QTest::newRow("socket folder as setting") << "postgresql:///registru?host=/tmp/pg&port=6000"
                                                  << "/tmp/pg" << 6000 << "registru"
                                                  << "" << true;
        QTest::newRow("no database") << "postgresql://srv/"
                                     << "srv" << 0 << ""
                                     << "" << false;
        QTest::newRow("password in the address") << "postgresql://ana:secret@srv/registru"
                                                 << "srv" << 0 << "registru"
                                                 << "ana" << false;
        QTest::newRow("password as a setting") << "postgresql://srv/registru?password=secret"
                                               << "srv" << 0 << "registru"
                                               << "" << false;
        QTest::newRow("bad port") << "postgresql://srv:99999/registru"
                                  << "srv:99999" << 0 << "registru"
                                  << "" << false;
        QTest::newRow("setting that is not the client's") << "postgresql://srv/registru?host=x&evil=1"
                                                          << "x" << 0 << "registru"
                                                          << "" << false;
    }
    void addressesAreRead() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(bool, usable);
        const ServerAddress a = ServerAddress::parse(address);
        QCOMPARE(a.error.isEmpty(), usable);
        QVERIFY2(!a.display().contains("secret"), qPrintable(a.display()));
        QVERIFY2(!a.error.contains("secret"), qPrintable(a.error));
        if (!usable)
            return;
        QCOMPARE(a.host, host);
        QCOMPARE(a.port, port);
        QCOMPARE(a.database, database);
        QCOMPARE(a.user, user);
    }

    void refusedConnectionsSayWhatToDo_data() {
        QTest::addColumn<QString>("clientText");
        QTest::addColumn<QString>("advice");
        QTest::newRow("wrong password") << "FATAL: password authentication failed for user \"ana\""
                                        << ".pgpass";
        QTest::newRow("no password") << "fe_sendauth: no password supplied"
                                     << ".pgpass";
        QTest::newRow("no such database") << "FATAL: database \"reg\" does not exist"
                                          << "nu exista";
        QTest::newRow("server down") << "could not connect to server: Connection refused"
                                     << "nu raspunde";
    }
    void refusedConnectionsSayWhatToDo() {
        QFETCH(QString, clientText);
        QFETCH(QString, advice);
        const QString message = ServerAddress::refusal("postgresql://srv/reg", clientText);
        QVERIFY2(message.contains("postgresql://srv/reg"), qPrintable(message));
        QVERIFY2(message.contains(advice), qPrintable(message));
    }

    void anUnreachableServerIsAnErrorNamingIt_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("named");
        QTest::newRow("no server on the socket") << "postgresql:///registru?host=%1"
                                                 << "postgresql:///registru";
        QTest::newRow("password in the address") << "postgresql://ana:secret@%1/registru"
                                                 << "ana@";
        QTest::newRow("no database") << "postgresql://%1"
                                     << "postgresql://";
    }
    void anUnreachableServerIsAnErrorNamingIt() {
        QFETCH(QString, address);
        QFETCH(QString, named);
        QTemporaryDir noServer;
        try {
            Database db(address.arg(noServer.path()));
            QFAIL("connected to no server");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
            QVERIFY2(!e.message().contains("secret"), qPrintable(e.message()));
            QCOMPARE(e.engineCode(), int(DbError::CantOpen));
        }
    }

    void statementsReachTheSameTablesOnTheServer_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        QTest::newRow("quoted names") << "SELECT \"IDID\" FROM \"CAP1\""
                                      << "SELECT \"idid\" FROM \"cap1\"";
        QTest::newRow("texts untouched") << "SELECT 'A \"B\" rowid' FROM T WHERE X LIKE ?"
                                         << "SELECT 'A \"B\" rowid' FROM T WHERE X ILIKE ?";
        QTest::newRow("quote in a text") << "SELECT 'O''\"X\"' AS \"V\""
                                         << "SELECT 'O''\"X\"' AS \"v\"";
        QTest::newRow("new table")
            << "CREATE TABLE \"T\" (\"A\" DECIMAL(10,0) CHECK (\"A\" < 5), \"B\" CHAR(4), \"C\" DATE)"
            << "CREATE TABLE \"t\" (\"a\" BIGINT CHECK (\"a\" < 5), \"b\" VARCHAR(4), \"c\" DATE)";
    }
    void statementsReachTheSameTablesOnTheServer() {
        QFETCH(QString, sql);
        QFETCH(QString, server);
        QCOMPARE(ServerSql::translate(sql), server);
    }

    void aTableOfAnotherLayoutIsRefusedOnTheServerToo() {
        if (!TestDirs::onServer())
            QSKIP("needs a test server (VELMORA_TEST_SERVER)");
        QTemporaryDir dir;
        const QString location = TestDirs::registerLocation(dir.path());
        Database db(location);
        db.exec("CREATE TABLE \"CAP1\" (\"IDID\" DECIMAL(10,0), \"ANUL\" CHAR(6))");
        try {
            TableCreator::createMissingTables(db);
            QFAIL("a table of another layout was accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("ANUL"), qPrintable(e.message()));
        }
        QVERIFY(!db.tableExists("VOLUME"));
        QVERIFY(!TableCreator::isCompleteRegister(location));
        db.exec("DROP TABLE \"CAP1\"");
        QVERIFY(TableCreator::createMissingTables(db).contains("CAP1"));
        QVERIFY(TableCreator::isCompleteRegister(location));
    }
};

VELMORA_TEST(ServerAddressTest)
#include "ServerAddressTest.moc"
