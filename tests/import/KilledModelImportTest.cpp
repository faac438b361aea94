#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/import/ModelFixture.h"
#include "tests/maintenance/RegisterPrint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The program importing a model is killed at random moments; once the next start has finished what
// was left (as it does for a restore), the data folder holds the old register whole or the imported
// one whole, never a mix.
class KilledModelImportTest : public QObject {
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
    QStringList importArgs(const QString& data) const {
        return {"import",           "model",  "--data", data,    "--from",
                path("model.xlsx"), "--year", "2011",   "--bak", data + "BAK"};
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

    void aKilledImportLeavesTheOldRegisterOrTheNew() {
        QVERIFY(ModelFixture::filled(1000).write(path("model.xlsx")));
        {
            QProcess p;
            p.setProcessEnvironment(environment());
            p.start(QStringLiteral(VELMORA_PROGRAM), {"demo", "--data", path("template"), "--positions", "60"});
            QVERIFY(p.waitForFinished(300000) && p.exitCode() == 0);
        }
        const QMap<QString, QByteArray> before = print(path("template"));

        copyFolder(path("template"), path("whole"));
        QElapsedTimer timer;
        timer.start();
        {
            QProcess p;
            p.setProcessEnvironment(environment());
            p.start(QStringLiteral(VELMORA_PROGRAM), importArgs(path("whole")));
            QVERIFY(p.waitForFinished(300000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        }
        const qint64 full = timer.elapsed();
        const QMap<QString, QByteArray> after = print(path("whole"));
        QVERIFY(before != after);

        int sawBefore = 0, sawAfter = 0;
        for (int i = 0; i < 8; ++i) {
            const QString data = path(QString("t%1").arg(i));
            copyFolder(path("template"), data);
            QProcess p;
            p.setProcessEnvironment(environment());
            p.start(QStringLiteral(VELMORA_PROGRAM), importArgs(data));
            QVERIFY(p.waitForStarted());
            // From the middle of the reading to a little after the end, so some kills fall in the swap.
            QTest::qWait(static_cast<int>(full / 2 + QRandomGenerator::global()->bounded(full * 6 / 10 + 20)));
            p.kill();
            p.waitForFinished();
            // What the next start does before it opens the register.
            QVERIFY(Backup::applyPendingRestore(data, data + "BAK").done);
            QVERIFY(!QFileInfo::exists(Backup::stagingDir(data)));
            const QMap<QString, QByteArray> now = print(data);
            {
                Database db(data);
                QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
            }
            if (now == before) {
                ++sawBefore;
                continue;
            }
            QStringList mixed;
            for (const QString& table : now.keys())
                if (now.value(table) != after.value(table))
                    mixed << table;
            QVERIFY2(mixed.isEmpty(),
                     qPrintable(QString("trial %1: %2 neither old nor new").arg(i).arg(mixed.join(", "))));
            // The register replaced is kept whole.
            QCOMPARE(print(data + "BAK"), before);
            ++sawAfter;
        }
        qInfo("imports killed (a whole run %lld ms): %d left the old register, %d the new one", full, sawBefore,
              sawAfter);
    }
};

VELMORA_TEST(KilledModelImportTest)
#include "KilledModelImportTest.moc"
