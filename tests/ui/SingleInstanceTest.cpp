#include "app/SingleInstance.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every file under a folder with its content's hash and its time of change: equal maps mean
// nothing was written, not even the same content again.
QMap<QString, QByteArray> filesUnder(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) + ' ' +
                                 QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch()));
    }
    return out;
}
} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void aLaterStartAsksTheRunningOneToComeForward() {
        const QString key = QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(key);
        QVERIFY(!first.notifyRunning());
        QVERIFY(first.listen());
        QSignalSpy raised(&first, &SingleInstance::activationRequested);
        SingleInstance second(key);
        QVERIFY(second.notifyRunning());
        QTRY_COMPARE(raised.count(), 1);
    }

    void aSecondProgramEndsWithoutTouchingAnyFile() {
        const QString built = TestDirs::siblingProgram("../../velmora");
        QVERIFY2(QFile::exists(built), "velmora not built");
        QTemporaryDir dir;
        const QString program = dir.filePath("app/velmora");
        QVERIFY(QDir().mkpath(dir.filePath("app")));
        QVERIFY(QFile::copy(built, program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_CONFIG_DIR", dir.filePath("cfg"));
        env.insert("XDG_DATA_HOME", dir.filePath("share"));
        env.insert("USER", QStringLiteral("t%1").arg(QCoreApplication::applicationPid()));

        QProcess running;
        running.setProcessEnvironment(env);
        running.start(program, {});
        QVERIFY(running.waitForStarted());
        // Started when the main window's run has logged its start.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("app/Log.txt")) &&
                                     QFile(dir.filePath("app/Log.txt")).size() > 0 &&
                                     QFile::exists(dir.filePath("app/Data/Velmora.db")),
                                 60000);
        QTest::qWait(1500);
        const auto before = filesUnder(dir.path());

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(program, {});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(running.state(), QProcess::Running);
        QCOMPARE(filesUnder(dir.path()), before);

        running.kill();
        running.waitForFinished();
    }
};

VELMORA_TEST(SingleInstanceTest)
#include "SingleInstanceTest.moc"
