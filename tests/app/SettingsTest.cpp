#include "app/Settings.h"
#include "app/AppState.h"
#include "app/IniFile.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString setPath() const { return m_dir.path() + "/Velmora.set"; }

private slots:
    void init() {
        AppState::current().DataDir = m_dir.path();
        AppState::current().WindowsDir = m_dir.path() + "/win";
        QFile::remove(setPath());
        QFile::remove(AppState::current().machineSettingsPath());
    }

    void valuesAreFoundWhateverTheCase() {
        Settings::WriteDbSetting("CONST", "COMUNA", "SATU MARE");
        QCOMPARE(Settings::ReadDbSetting("const", "comuna"), QString("SATU MARE"));
        Settings::WriteDbSetting("Const", "Comuna", "ALBA");
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("ALBA"));
        QCOMPARE(QString(readAll(setPath())).count("COMUNA", Qt::CaseInsensitive), 1);
        QCOMPARE(Settings::ReadDbSetting("CONST", "LIPSA"), QString());
        QCOMPARE(Settings::ReadDbNumber("CONST", "LIPSA"), 0.0);

        Settings::WriteMachineSetting("SERVER", "/srv/date");
        QCOMPARE(Settings::ReadMachineSetting("server"), QString("/srv/date"));
        QVERIFY(QString(readAll(AppState::current().machineSettingsPath())).startsWith("[42]"));
    }

    void numbersUseTheProgramsFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("version") << 1.0138 << "1.0138";
        QTest::newRow("day count") << 40544.0 << "40544";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void numbersUseTheProgramsFormat() {
        QFETCH(double, value);
        QFETCH(QString, text);
        Settings::WriteDbNumber("VAR", "N", value);
        QCOMPARE(Settings::ReadDbSetting("VAR", "N"), text);
        QCOMPARE(Settings::ReadDbNumber("VAR", "N"), value);
    }

    void garbageReadsAsEmptyAndSurvivesWrites() {
        const QByteArray original = "junk before any section\r\n"
                                    "[CONST]\r\n"
                                    "COMUNA=BUCIUM\r\n"
                                    "this line means nothing\r\n"
                                    "LASTPACK=abc\r\n"
                                    "=no key\r\n"
                                    "\r\n"
                                    "[INDEX]\r\n"
                                    "IDID=12.5x\r\n"
                                    "IDVOL=7\r\n";
        writeAll(setPath(), original);
        QCOMPARE(Settings::ReadDbNumber("CONST", "LASTPACK"), 0.0);
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("BUCIUM"));
        QCOMPARE(Settings::NextId("IDID"), 1); // not a number: reads as 0, so the counter starts at 1
        Settings::WriteDbSetting("CONST", "JUDET", "3");
        Settings::WriteDbSetting("NOU", "CHEIE", "v");

        const QString after = QString::fromLatin1(readAll(setPath()));
        for (const char* kept : {"junk before any section", "this line means nothing", "=no key", "IDVOL=7",
                                 "COMUNA=BUCIUM", "LASTPACK=abc"})
            QVERIFY2(after.contains(kept), kept);
        QCOMPARE(Settings::ReadDbSetting("CONST", "JUDET"), QString("3"));
        QCOMPARE(Settings::ReadDbSetting("NOU", "CHEIE"), QString("v"));
        QCOMPARE(Settings::PeekId("IDID"), 2);
        // A new key joins its own section, before the blank line that separates the next one.
        QVERIFY(after.indexOf("JUDET=3") < after.indexOf("[INDEX]"));
    }

    void aValueCannotInjectLines() {
        Settings::WriteDbSetting("CONST", "PRIMAR", "Ion\r\n[INIT]\r\nWIN=");
        QCOMPARE(Settings::ReadDbSetting("INIT", "WIN"), QString());
        QVERIFY(Settings::ReadDbSetting("CONST", "PRIMAR").startsWith("Ion"));
    }

    void erasingASectionKeepsTheOthers() {
        Settings::WriteDbSetting("IMPORT", "VOL", "3");
        Settings::WriteDbSetting("CONST", "COMUNA", "X");
        Settings::EraseDbSection("import");
        QCOMPARE(Settings::ReadDbSetting("IMPORT", "VOL"), QString());
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("X"));
    }

    void textWithRomanianLettersIsKeptInTheOldCodePage() {
        Settings::WriteDbSetting("CONST", "PRIMAR", QString::fromUtf8("Ştefan Ţăran"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "PRIMAR"), QString::fromUtf8("Ştefan Ţăran"));
        QVERIFY(readAll(setPath()).contains("\xaa"
                                            "tefan"));
    }

    void countersStartAtOneAndAdvance() {
        QCOMPARE(Settings::PeekId("IDID"), 1);
        QCOMPARE(Settings::NextId("IDID"), 1);
        QCOMPARE(Settings::ReadDbSetting("INDEX", "IDID"), QString("2"));
        QCOMPARE(Settings::NextIdText("IDID"), QString("2"));
        QCOMPARE(Settings::PeekIdText("IDID"), QString("3"));
        Settings::SetId("IDID", 500);
        QCOMPARE(Settings::NextId("IDID"), 500);
        Settings::SetIdText("IDVOL", "40");
        QCOMPARE(Settings::PeekId("IDVOL"), 40);
    }

    void twoProcessesNeverGetTheSameId() {
        const QString program = TestDirs::siblingProgram("../app/idclaimer");
        QVERIFY2(QFile::exists(program) || QFile::exists(TestDirs::siblingProgram("idclaimer")), "idclaimer not built");
        const QString exe = QFile::exists(program) ? program : TestDirs::siblingProgram("idclaimer");
        QProcess a, b;
        a.start(exe, {m_dir.path(), "1000"});
        b.start(exe, {m_dir.path(), "1000"});
        QVERIFY(a.waitForFinished(300000));
        QVERIFY(b.waitForFinished(300000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QSet<qint64> ids;
        for (QProcess* p : {&a, &b}) {
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    ids.insert(line.toLongLong());
            }
        }
        QCOMPARE(ids.size(), 2000);
        QCOMPARE(Settings::PeekId("IDID"), 2001);
    }
};

VELMORA_TEST(SettingsTest)
#include "SettingsTest.moc"
