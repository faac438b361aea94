#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The program itself, started as a clerk or a script would: a mistyped command line ends with
// the usage before any window opens or any file is written beside the program.
class ProgramStartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcessEnvironment m_env;

    // A copy of the built program in a folder of its own, so whatever it writes beside itself shows.
    QString copyOfProgram() {
        const QString built = TestDirs::siblingProgram("../../velmora");
        if (!QFile::exists(built))
            return {};
        const QString program = m_dir->filePath("app/velmora");
        QDir().mkpath(m_dir->filePath("app"));
        return QFile::copy(built, program) ? program : QString();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_env = QProcessEnvironment::systemEnvironment();
        // With a display at hand, windows that started keep the process running.
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("VELMORA_CONFIG_DIR", m_dir->filePath("cfg"));
        m_env.insert("XDG_DATA_HOME", m_dir->filePath("share"));
        m_env.insert("USER", QStringLiteral("t%1").arg(QCoreApplication::applicationPid()));
    }

    void dataOptionOpensTheRegisterInThatFolder() {
        const QString program = copyOfProgram();
        QVERIFY2(!program.isEmpty(), "velmora not built");
        const QString data = m_dir->filePath("Registru");
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(program, {"--data", data});
        QVERIFY(p.waitForStarted());
        // The trace beside the program reaches the maintenance once the tables are there.
        QTRY_VERIFY_WITH_TIMEOUT(readText(m_dir->filePath("app/Log.txt")).contains("Fac Pack."), 60000);
        p.kill();
        p.waitForFinished();
        QVERIFY(TableCreator::isCompleteRegister(data));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("app/Data")));
    }

    void mistypedCommandLinesEndWithTheUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("velmora backpu") << QStringList{"backpu"} << "Comanda necunoscuta: backpu";
        QTest::newRow("velmora --bogus") << QStringList{"--bogus"} << "Optiune necunoscuta: --bogus";
    }
    void mistypedCommandLinesEndWithTheUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const QString program = copyOfProgram();
        QVERIFY2(!program.isEmpty(), "velmora not built");
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.startsWith(says), qPrintable(err));
        QVERIFY(err.contains("Utilizare: velmora"));
        QCOMPARE(QDir(m_dir->filePath("app")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"velmora"});
    }
};

VELMORA_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
