#include "app/AppState.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "tests/TestRegistry.h"
#include "tests/maintenance/RegisterPrint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The program adding a backup or copying between years is killed at random moments: the register
// afterwards holds, table by table, either what it held before or what a whole run gives, and
// never the one in some tables and the other in the rest.
class KilledDataOperationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("VELMORA_CONFIG_DIR", path("config"));
        env.remove("DISPLAY");
        return env;
    }

    int velmora(const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral(VELMORA_PROGRAM), args);
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        if (p.exitCode() != 0)
            qWarning("%s", p.readAllStandardError().constData());
        return p.exitCode();
    }

    void copyFolder(const QString& from, const QString& to) const {
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(from + "/" + f, to + "/" + f);
    }

    static QMap<QString, QByteArray> print(const QString& dataDir) {
        Database db(dataDir);
        return RegisterPrint::tables(db);
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void aKilledRunLeavesTheRegisterBeforeOrAfter_data() {
        QTest::addColumn<QStringList>("command"); // after "--data DIR"
        QTest::newRow("merge") << QStringList{"merge", "--from", "BACKUP"};
        QTest::newRow("merge, replacing") << QStringList{"merge", "--from", "BACKUP", "--replace"};
        QTest::newRow("copy-year") << QStringList{"copy-year", "--from", "2010", "--to", "2011", "--chapters", "all"};
    }
    void aKilledRunLeavesTheRegisterBeforeOrAfter() {
        QFETCH(QStringList, command);
        command.replaceInStrings("BACKUP", path("salvare.vm1"));
        // The register, and a backup of a larger one that shares part of its volumes and positions.
        QCOMPARE(velmora({"demo", "--data", path("template"), "--positions", "120"}), 0);
        QCOMPARE(velmora({"demo", "--data", path("other"), "--positions", "200"}), 0);
        {
            Database other(path("other"));
            // Different contents where the positions are the same, and 2011 rows the copy restores.
            other.exec("UPDATE CAP2A SET TOT1 = TOT1 + 1");
            other.exec("UPDATE CAP1 SET NUME = NUME || 'X'");
            Database db(path("template"));
            for (const Table& t : Schema::tables()) {
                if (t.hasColumn("ANUL") && t.name != "LOG")
                    db.exec(QString("DELETE FROM \"%1\" WHERE ANUL = 2011 AND IDID % 2 = 0").arg(t.name));
            }
        }
        QCOMPARE(velmora({"backup", "--data", path("other"), "--to", path("salvare.vm1")}), 0);
        const QMap<QString, QByteArray> before = print(path("template"));

        // One whole run: what the register is after, and how long it takes.
        copyFolder(path("template"), path("whole"));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(velmora(QStringList{command.first(), "--data", path("whole")} + command.mid(1)), 0);
        const qint64 full = timer.elapsed();
        const QMap<QString, QByteArray> after = print(path("whole"));
        QVERIFY(before != after);

        int sawBefore = 0, sawAfter = 0;
        const int trials = 10;
        for (int i = 0; i < trials; ++i) {
            const QString data = path(QString("t%1").arg(i));
            copyFolder(path("template"), data);
            QProcess p;
            p.setProcessEnvironment(environment());
            p.start(QStringLiteral(VELMORA_PROGRAM), QStringList{command.first(), "--data", data} + command.mid(1));
            QVERIFY(p.waitForStarted());
            // The first part of a run is the program's start, which changes nothing.
            QTest::qWait(static_cast<int>(full / 3 + QRandomGenerator::global()->bounded(full * 2 / 3 + 20)));
            p.kill();
            p.waitForFinished();
            const QMap<QString, QByteArray> now = print(data);
            {
                Database db(data);
                QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
            }
            if (now == before) {
                ++sawBefore;
                continue;
            }
            QStringList mixed; // the tables that are not as after a whole run
            for (const QString& table : now.keys()) {
                if (now.value(table) != after.value(table))
                    mixed << table;
            }
            QVERIFY2(
                mixed.isEmpty(),
                qPrintable(QString("trial %1: %2 not as before the run nor as after it").arg(i).arg(mixed.join(", "))));
            ++sawAfter;
        }
        qInfo("runs killed: %d left the register as before, %d as after", sawBefore, sawAfter);
    }
};

VELMORA_TEST(KilledDataOperationsTest)
#include "KilledDataOperationsTest.moc"
