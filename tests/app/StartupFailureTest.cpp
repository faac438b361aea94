#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/StartupSequence.h"
#include "store/Database.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A start on damaged or unusable folders and files ends in a message that says what to do;
// it never aborts, never waits for a lock nobody holds, and never advances a counter that does
// not fit.
class StartupFailureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_config;

    QString data() const { return m_program->path() + "/Data"; }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("VELMORA_CONFIG_DIR", m_config->path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_config->path() + "/share").toUtf8());
        AppState::current().WindowsDir = m_config->path();
        Database::setBusyTimeoutMs(300);
    }
    void cleanup() {
        Database::setBusyTimeoutMs(15000);
        AppState::current().Db = nullptr;
        qunsetenv("VELMORA_CONFIG_DIR");
        qunsetenv("XDG_DATA_HOME");
    }

    void damagedStartsEndInAMessage_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message"); // what the user reads first
        QTest::newRow("settings file is a folder") << "set-folder"
                                                   << "In locul fisierului de setari";
        QTest::newRow("data folder cannot be written") << "data-file"
                                                       << "nu aveti drept de scriere";
        QTest::newRow("configuration folder cannot be written") << "config-file"
                                                                << "nu aveti drept de scriere";
        QTest::newRow("log counter too large") << "idlog-large"
                                               << "Contorul IDLOG";
        QTest::newRow("log counter out of any range") << "idlog-huge"
                                                      << "Contorul IDLOG";
        QTest::newRow("log table lacks a column") << "log-column"
                                                  << "Tabelul LOG din baza de date";
        QTest::newRow("a column of another type") << "volume-type"
                                                  << "Coloana LOCALIT a tabelului VOLUME";
        QTest::newRow("not a database") << "not-sqlite"
                                        << "Fisierul bazei de date nu este o baza de date Velmora";
        QTest::newRow("database locked by another program")
            << "locked"
            << "Baza de date este folosita chiar acum de alt calculator.";
    }
    void damagedStartsEndInAMessage() {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        const QString set = data() + "/Velmora.set";
        const QString dbFile = data() + "/Velmora.db";
        QSqlDatabase holder;
        if (damage == "set-folder") {
            QVERIFY(QDir().mkpath(set));
        } else if (damage == "data-file") {
            writeFile(data(), "not a folder");
        } else if (damage == "config-file") {
            m_config->remove();
            writeFile(m_config->path(), "not a folder");
        } else if (damage == "idlog-large") {
            writeFile(set, "[INDEX]\r\nIDLOG=10000000000\r\n");
        } else if (damage == "idlog-huge") {
            writeFile(set, "[INDEX]\r\nIDLOG=1.2e29\r\n");
        } else if (damage == "log-column" || damage == "volume-type") {
            QDir().mkpath(data());
            Database db(data());
            db.exec(damage == "log-column"
                        ? "CREATE TABLE LOG (IDLOG DECIMAL(10,0), DATAL DATE, ORA CHAR(12), UTILIZATOR CHAR(16))"
                        : "CREATE TABLE VOLUME (IDVOL DECIMAL(10,0), LOCALIT DECIMAL(10,0))");
        } else if (damage == "not-sqlite") {
            writeFile(dbFile, QByteArray("dBase IV table, not what it seems ").repeated(40));
        } else if (damage == "locked") {
            QDir().mkpath(data());
            holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(dbFile);
            QVERIFY(holder.open());
            QSqlQuery q(holder);
            QVERIFY(q.exec("CREATE TABLE X (A INTEGER)"));
            QVERIFY(q.exec("BEGIN EXCLUSIVE"));
            QVERIFY(q.exec("INSERT INTO X VALUES (1)"));
        }
        const QByteArray setBefore = QFileInfo(set).isFile() ? readFile(set) : QByteArray();

        StartupSequence::Hooks hooks;
        QElapsedTimer t;
        t.start();
        const StartupSequence::Result res =
            StartupSequence::run(m_program->path(), m_program->path() + "/velmora", {}, hooks, QDate(2012, 5, 2));
        QVERIFY2(t.elapsed() < 10000, "a lock nobody holds is not waited for");
        QVERIFY(res.failure.has_value());
        QVERIFY(!res.db);
        QVERIFY2(res.failure->text.contains(message), qPrintable(res.failure->text));
        QCOMPARE(res.failure->title, QString("Eroare"));
        // No engine text in English comes first.
        QVERIFY(!res.failure->text.startsWith("file is not"));

        if (damage.startsWith("idlog")) // the counter did not move
            QCOMPARE(Settings::ReadDbSetting("INDEX", "IDLOG"),
                     QString::fromLatin1(setBefore.mid(setBefore.indexOf('=') + 1).trimmed()));
        if (damage == "log-column" || damage == "volume-type") {
            Database db(data());
            QVERIFY2(!db.tableExists(damage == "log-column" ? "VOLUME" : "LOG"), "nothing was created");
        }
        if (holder.isValid()) {
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase("holder");
        }
    }

    void aCounterThatFitsAdvancesAndOneThatDoesNotStays() {
        QDir().mkpath(data());
        AppState::current().DataDir = data();
        Settings::SetId("IDLOG", 9999999999);
        QCOMPARE(Settings::NextId("IDLOG"), 9999999999);
        QVERIFY_THROWS_EXCEPTION(SettingsError, Settings::NextId("IDLOG"));
        QVERIFY_THROWS_EXCEPTION(SettingsError, Settings::NextId("IDLOG"));
        QCOMPARE(Settings::ReadDbSetting("INDEX", "IDLOG"), QString("10000000000"));
    }
};

VELMORA_TEST(StartupFailureTest)
#include "StartupFailureTest.moc"
