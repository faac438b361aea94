#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Several workstations, each a process, typing into one register at once for a while: the run
// ends with nothing lost, no identifier twice and the lease totals right. On a data folder, or on
// the test server when there is one.
class WorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void nothingLost_data() {
        QTest::addColumn<int>("processes");
        QTest::addColumn<int>("seconds");
        if (TestDirs::onServer()) {
            QTest::newRow("2 on the server") << 2 << 60;
            QTest::newRow("4 on the server") << 4 << 60;
        } else {
            QTest::newRow("2 on a data folder") << 2 << 20;
        }
    }
    void nothingLost() {
        QFETCH(int, processes);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        const QString location = TestDirs::registerLocation(dir.path());
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral(VELMORA_WORKSTATIONS),
                  {TestDirs::onServer() ? "--server" : "--data", location, "--processes", QString::number(processes),
                   "--seconds", QString::number(seconds)});
        QVERIFY(run.waitForFinished((seconds + 180) * 1000));
        const QString output = QString::fromLocal8Bit(run.readAll());
        qInfo().noquote() << output.trimmed();
        QCOMPARE(output.trimmed().section('\n', -1), QString("lost values 0, duplicate ids 0, lease totals ok"));
        QCOMPARE(run.exitCode(), 0);
    }
};

VELMORA_TEST(WorkstationsTest)
#include "WorkstationsTest.moc"
