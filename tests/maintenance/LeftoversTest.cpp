#include "maintenance/Leftovers.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "households/DemoRegister.h"
#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under the folder, by path relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

bool waitFor(const std::function<bool()>& condition, QProcess& process, int timeoutMs = 60000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (process.state() == QProcess::NotRunning || t.elapsed() > timeoutMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

} // namespace

class LeftoversTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }

    // The program's every folder inside the test's: configuration, home, the system's
    // temporary folder, so "anywhere" can be looked at whole.
    QProcessEnvironment isolated() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* dir : {"home", "tmp", "config", "home/.config", "home/.local/share", "home/.cache"})
            QDir().mkpath(path(dir));
        env.insert("HOME", path("home"));
        env.insert("TMPDIR", path("tmp"));
        env.insert("VELMORA_CONFIG_DIR", path("config"));
        env.insert("XDG_CONFIG_HOME", path("home/.config"));
        env.insert("XDG_DATA_HOME", path("home/.local/share"));
        env.insert("XDG_CACHE_HOME", path("home/.cache"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    int velmora(const QStringList& args, QString* errors = nullptr) const {
        QProcess p;
        p.setProcessEnvironment(isolated());
        p.start(QStringLiteral(VELMORA_PROGRAM), args);
        if (!p.waitForFinished(300000))
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void makeRegister(const QString& dataDir, int positions) {
        Database db(dataDir);
        TableCreator::createMissingTables(db);
        DemoRegister::Options o;
        o.positions = positions;
        DemoRegister::generate(db, o);
        AppState::current().DataDir = dataDir;
        Settings::WriteDbSetting("CONST", "COMUNA", "DEMO");
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState::current().WindowsDir = path("win");
    }

    void aRunThatIsAliveKeepsItsWork() {
        const QString registry = Leftovers::registryIn(path("win/Temp"));
        QFile::remove(path("lucru.partial"));
        {
            Leftovers run(registry);
            QVERIFY(run.tracked());
            run.add(path("lucru.partial"));
            QFile f(path("lucru.partial"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // Another run looks while this one works: nothing of it goes.
            Leftovers::sweep(registry);
            QVERIFY(QFile::exists(path("lucru.partial")));
            QFile::remove(path("lucru.partial"));
            run.release(path("lucru.partial"));
        }
        // A finished run leaves no record.
        QCOMPARE(QDir(registry).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A backup and a restore from the command line are killed part-way, more than once; the next
    // backup leaves the disk as it was before them, but for its own archive. The archive a
    // killed backup was replacing stays whole.
    void aKilledBackupOrRestoreLeavesNothingBehind() {
        const QProcessEnvironment env = isolated();
        makeRegister(path("Data"), 600);
        makeRegister(path("Alt/Data"), 20);
        QDir().mkpath(path("Salvari"));
        QElapsedTimer t;
        t.start();
        QString errors;
        QCOMPARE(velmora({"backup", "--data", path("Data"), "--to", path("Salvari/copie.vm1")}, &errors), 0);
        const qint64 full = t.elapsed();
        const QByteArray archive = readFile(path("Salvari/copie.vm1"));
        const QStringList before = filesUnder(m_dir->path());

        int backupsKilled = 0;
        int restoresKilled = 0;
        for (int attempt = 0; attempt < 12 && (backupsKilled < 2 || restoresKilled < 2); ++attempt) {
            if (backupsKilled < 2) {
                QProcess p;
                p.setProcessEnvironment(env);
                p.start(QStringLiteral(VELMORA_PROGRAM),
                        {"backup", "--data", path("Data"), "--to", path("Salvari/copie.vm1")});
                const bool writing =
                    waitFor([&] { return !QDir(path("Salvari")).entryList({"*.partial"}, QDir::Files).isEmpty(); }, p);
                if (writing)
                    QThread::msleep(QRandomGenerator::global()->bounded(static_cast<int>(full / 3) + 1));
                p.kill();
                p.waitForFinished();
                if (p.exitStatus() == QProcess::CrashExit && writing)
                    ++backupsKilled;
                QVERIFY(readFile(path("Salvari/copie.vm1")) == archive);
            }
            if (restoresKilled < 2) {
                QProcess p;
                p.setProcessEnvironment(env);
                p.start(QStringLiteral(VELMORA_PROGRAM), {"restore", "--data", path("Alt/Data"), "--from",
                                                          path("Salvari/copie.vm1"), "--bak", path("Alt/DataBAK")});
                // Killed while it loads the tables into its staging database.
                const bool loading =
                    waitFor([&] { return QFileInfo(path("Alt/Data/.restaurare/files/Velmora.db")).size() > 0; }, p);
                p.kill();
                p.waitForFinished();
                const bool unfinished = !QFile::exists(path("Alt/Data/.restaurare/READY"));
                if (p.exitStatus() == QProcess::CrashExit && loading && unfinished)
                    ++restoresKilled;
                QVERIFY(unfinished); // else the kill came after the restore's end, which no later run undoes
            }
        }
        QCOMPARE(backupsKilled, 2);
        QCOMPARE(restoresKilled, 2);
        // The kills did leave work behind.
        QVERIFY(filesUnder(m_dir->path()) != before);

        QCOMPARE(velmora({"backup", "--data", path("Data"), "--to", path("Salvari/urmatoarea.vm1")}, &errors), 0);
        QStringList expected = before;
        expected << QStringLiteral("Salvari/urmatoarea.vm1");
        expected.sort();
        QCOMPARE(filesUnder(m_dir->path()), expected);
        QVERIFY(!QFileInfo::exists(path("Alt/Data/.restaurare")));
    }

    // The window refuses a folder inside the data folder; the backup itself refuses it too, so
    // the command line and every other caller do.
    void aTargetInsideTheDataFolderIsRefused() {
        makeRegister(path("Data"), 5);
        QDir().mkpath(path("Data/sub"));
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(path("Data"), path("legatura")));
#endif
        const QStringList before = filesUnder(m_dir->path());
        for (const QString& target : {path("Data/inauntru.vm1"), path("Data/sub/inauntru.vm1"),
                                      path("Data/sub/../inauntru.vm1"), path("legatura/inauntru.vm1")}) {
#ifndef Q_OS_UNIX
            if (target.contains("legatura"))
                continue;
#endif
            Database db(path("Data"));
            const CommandOutcome refused = Backup::WriteArchive(db, path("Data"), target, path("win/Temp"));
            QVERIFY2(!refused.done, qPrintable(target));
            QVERIFY2(refused.message.text.contains("Nu puteti salva aici"), qPrintable(refused.message.text));
        }
        QString errors;
        QCOMPARE(velmora({"backup", "--data", path("Data"), "--to", path("Data/inauntru.vm1")}, &errors), 1);
        QVERIFY2(errors.contains("Nu puteti salva aici"), qPrintable(errors));
        QCOMPARE(filesUnder(m_dir->path()), before);

        // Beside the data folder it works.
        QCOMPARE(velmora({"backup", "--data", path("Data"), "--to", path("copie.vm1")}, &errors), 0);
        QVERIFY(QFile::exists(path("copie.vm1")));
    }
};

VELMORA_TEST(LeftoversTest)
#include "LeftoversTest.moc"
