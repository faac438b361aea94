#include "app/StartupSequence.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/TraceFile.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Recorded {
    QStringList messages;
    QStringList launched;
    int lastProgress = 0;
    int lastMaximum = 0;
};

StartupSequence::Hooks hooksFor(Recorded& r) {
    StartupSequence::Hooks h;
    h.message = [&r](const QString& title, const QString& text, int, int) {
        r.messages << title + "|" + text;
        return 1;
    };
    h.launch = [&r](const QString& program, const QStringList& args, const QString&) {
        r.launched << QFileInfo(program).fileName() + " " + args.join(' ');
        return true;
    };
    h.progress = [&r](int v, int m) {
        r.lastProgress = v;
        r.lastMaximum = m;
    };
    return h;
}

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class StartupSequenceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_config;
    const QDate m_today{2011, 3, 5};

    StartupSequence::Result start(Recorded& r, const QStringList& args = {}) {
        return StartupSequence::run(m_program->path(), m_program->path() + "/velmora", args, hooksFor(r), m_today);
    }

private slots:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("VELMORA_CONFIG_DIR", m_config->path().toUtf8());
        AppState::current().WindowsDir = m_config->path();
        qputenv("XDG_DATA_HOME", (m_config->path() + "/share").toUtf8());
    }
    void cleanup() {
        AppState::current().Db = nullptr;
        qunsetenv("VELMORA_CONFIG_DIR");
        qunsetenv("XDG_DATA_HOME");
    }

    void firstStartBuildsALocalDatabase() {
        Recorded r;
        auto res = start(r);
        const AppState& s = AppState::current();
        QCOMPARE(res.mode, StartupSequence::Mode::Local);
        QCOMPARE(s.ProgramDir, m_program->path());
        QCOMPARE(s.DataDir, m_program->path() + "/Data");
        QCOMPARE(s.LocalDataDir, s.DataDir);
        QVERIFY(TableCreator::missingTables(*res.db).isEmpty());
        QCOMPARE(res.statusText, QString("Lucru local."));
        QCOMPARE(res.caption, QString("Velmora  ver.1.0138"));
        QVERIFY(res.packed);
        QCOMPARE(Settings::ReadDbNumber("CONST", "LASTPACK"), double(StartupSequence::daysSince1899(m_today)));
        QCOMPARE(StartupSequence::daysSince1899(QDate(1900, 1, 1)), 2);
        QCOMPARE(Settings::ReadMachineSetting("VER"), QString("1.0138"));
        QCOMPARE(Settings::ReadDbSetting("42", "VER"), QString("1.0138"));
        QVERIFY(r.messages.isEmpty());
        QVERIFY(r.launched.isEmpty()); // nothing shipped beside the program: nothing started
        QVERIFY(s.NewEditionNoticePending);
        // Backups open in the program when double-clicked.
        QVERIFY(QFile::exists(m_config->path() + "/share/applications/velmora.desktop"));
        QVERIFY(readText(m_config->path() + "/share/mime/packages/velmora-vm1.xml").contains("*.vm1"));
        const QString trace = readText(m_program->path() + "/Log.txt");
        for (const char* line :
             {"Creaza baza.", "Extrage modele.", "Fac Upgrade.", "Fac Pack.", "Pack Log.", "Read LASTPACK."})
            QVERIFY2(trace.contains(line), line);
    }

    void packingHappensOncePerDay() {
        {
            Recorded r;
            QVERIFY(start(r).packed);
        }
        Recorded r;
        auto res = start(r);
        QVERIFY(!res.packed);
        // The bar still walks the tables.
        QCOMPARE(r.lastProgress, 26);
        QCOMPARE(r.lastMaximum, 26);
    }

    void countersFollowTheTables() {
        {
            Recorded r;
            auto res = start(r);
            res.db->insert("VOLUME", {{"IDVOL", 41}});
            res.db->insert("IDENTIFICARE", {{"IDID", 900}});
            Settings::SetId("IDID", 3); // fell behind
            Settings::SetId("IDLOG", 77);
        }
        Recorded r;
        auto res = start(r);
        QCOMPARE(Settings::PeekId("IDVOL"), 42);
        QCOMPARE(Settings::PeekId("IDID"), 901);
        QCOMPARE(Settings::PeekId("IDADEV"), 1);
        // Left alone (not brought down to the log's largest identifier); the start's own "Pornire
        // Velmora" line takes an identifier of a block reserved from it.
        QVERIFY(Settings::PeekId("IDLOG") >= 77);
    }

    void serverFolders_data() {
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete register") << true;
        QTest::newRow("one table missing") << false;
    }
    void serverFolders() {
        QFETCH(bool, complete);
        QTemporaryDir server;
        {
            Database db(server.path());
            TableCreator::createMissingTables(db);
            if (!complete)
                db.exec("DROP TABLE ADEVERINTE");
        }
        Settings::WriteMachineSetting("SERVER", server.path());
        Recorded r;
        auto res = start(r);
        if (complete) {
            QCOMPARE(res.mode, StartupSequence::Mode::Network);
            QCOMPARE(AppState::current().DataDir, server.path());
            QVERIFY(res.statusText.startsWith("Lucru in retea: "));
            QVERIFY(!res.packed);
            QVERIFY(r.messages.isEmpty());
        } else {
            QCOMPARE(res.mode, StartupSequence::Mode::Local);
            QCOMPARE(AppState::current().DataDir, m_program->path() + "/Data");
            QCOMPARE(r.messages.size(), 1);
            QVERIFY(r.messages.first().startsWith("Conectare server|Baza de date " + server.path() +
                                                  "\rNU este accesibila sau este incompleta!"));
            // The incomplete server folder was not touched.
            Database db(server.path());
            QVERIFY(!db.tableExists("ADEVERINTE"));
        }
    }

    void dataOptionWorksOnTheRegisterInThatFolder() {
        QTemporaryDir other;
        const QString folder = other.path() + "/Registru";
        {
            QDir().mkpath(folder);
            Database db(folder);
            TableCreator::createMissingTables(db);
            db.insert("VOLUME", {{"IDVOL", 7}});
        }
        // A server named in the settings does not take over a register asked for by name.
        QTemporaryDir server;
        {
            Database db(server.path());
            TableCreator::createMissingTables(db);
        }
        Settings::WriteMachineSetting("SERVER", server.path());
        Recorded r;
        auto res = start(r, {"--data", folder});
        const AppState& s = AppState::current();
        QCOMPARE(res.mode, StartupSequence::Mode::Local);
        QCOMPARE(s.DataDir, folder);
        QCOMPARE(s.LocalDataDir, folder);
        QCOMPARE(res.statusText, QString("Lucru local."));
        QCOMPARE(res.db->scalar("SELECT IDVOL FROM VOLUME").toInt(), 7);
        QCOMPARE(Settings::PeekId("IDVOL"), 8);
        QVERIFY(!QFileInfo::exists(m_program->path() + "/Data"));
        QVERIFY(r.messages.isEmpty());
    }

    void upgradePackageRunsOnceAndIsRemovedNextTime() {
        Recorded first;
        StartupSequence::run(m_program->path(), m_program->path() + "/velmora", {}, hooksFor(first), m_today);
        const QString package = m_program->path() + "/" + StartupSequence::upgradePackageName();
        QFile f(package);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        Recorded r;
        auto res = start(r);
        QVERIFY(res.endProcess);
        QCOMPARE(r.launched.size(), 1);
        QCOMPARE(Settings::ReadMachineSetting("UPGRADE"), QString("DA"));

        Recorded again;
        auto res2 = start(again);
        QVERIFY(!res2.endProcess);
        QVERIFY(!QFile::exists(package));
        QCOMPARE(Settings::ReadMachineSetting("UPGRADE"), QString("NU"));
    }

    void updaterGetsTheCommuneAsOneArgument() {
        Recorded first;
        start(first);
        Settings::WriteDbSetting("CONST", "JUDET", "12");
        QFile f(m_program->path() + "/" + StartupSequence::updaterName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Recorded r;
        start(r);
        QCOMPARE(r.launched, QStringList{StartupSequence::updaterName() + " 42 1.0138 12 nespecificata"});
    }

    void aCommandLineFileThatIsNotAnArchiveIsIgnored() {
        const QString text = m_program->path() + "/note.txt";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        Recorded r;
        auto res = start(r, {text});
        QCOMPARE(res.mode, StartupSequence::Mode::Local);
        QVERIFY(AppState::current().OpenArchive.isEmpty());
        // A file on the command line means no rewriting of the association on that start.
        QVERIFY(!QFile::exists(m_config->path() + "/share/applications/velmora.desktop"));
    }
};

VELMORA_TEST(StartupSequenceTest)
#include "StartupSequenceTest.moc"
