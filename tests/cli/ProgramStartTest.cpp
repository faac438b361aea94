#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program itself, started as a clerk or a script would: a mistyped command line ends with
// the usage before any window opens or any file is written beside the program.
class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void mistypedCommandLinesEndWithTheUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("velmora backpu") << QStringList{"backpu"} << "Comanda necunoscuta: backpu";
        QTest::newRow("velmora --bogus") << QStringList{"--bogus"} << "Optiune necunoscuta: --bogus";
    }
    void mistypedCommandLinesEndWithTheUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const QString built = TestDirs::siblingProgram("../../velmora");
        QVERIFY2(QFile::exists(built), "velmora not built");
        QTemporaryDir dir;
        const QString program = dir.filePath("app/velmora");
        QVERIFY(QDir().mkpath(dir.filePath("app")));
        QVERIFY(QFile::copy(built, program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a display at hand, windows that started would keep the process running.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_CONFIG_DIR", dir.filePath("cfg"));
        env.insert("XDG_DATA_HOME", dir.filePath("share"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.startsWith(says), qPrintable(err));
        QVERIFY(err.contains("Utilizare: velmora"));
        QCOMPARE(QDir(dir.filePath("app")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"velmora"});
    }
};

VELMORA_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
