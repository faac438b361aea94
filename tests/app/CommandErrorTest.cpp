#include "app/CommandError.h"
#include "app/IniFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "tests/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

// What a clerk reads when the engine refuses: a Romanian sentence that says what to do first,
// the engine's own text below it for support.
class CommandErrorTest : public QObject {
    Q_OBJECT
private slots:
    void engineErrorsBecomeRomanianSentences_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");
        QTest::newRow("locked") << "database is locked" << int(DbError::Busy)
                                << "Baza de date este folosita chiar acum de alt calculator.";
        QTest::newRow("disk full") << "database or disk is full" << int(DbError::Full) << "Discul este plin";
        QTest::newRow("not a database") << "file is not a database" << int(DbError::NotADb)
                                        << "Fisierul bazei de date nu este o baza de date Velmora";
        QTest::newRow("value too long") << "CHECK constraint failed: POZ" << 275
                                        << "Valoarea campului POZ este prea mare";
        QTest::newRow("our own sentence") << "Tabelul LOG nu are campul X." << 0 << "Tabelul LOG nu are campul X.";
    }
    void engineErrorsBecomeRomanianSentences() {
        QFETCH(QString, engine);
        QFETCH(int, code);
        QFETCH(QString, first);
        const UserMessage m = CommandError::messageFor(DbError(engine, code & 0xff));
        QCOMPARE(m.title, QString("Eroare"));
        QVERIFY2(m.text.startsWith(first), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(engine), "the engine's text stays below for support");
    }

    void aRealOutOfRangeValueIsNamed() {
        QTemporaryDir dir;
        Database db(dir.path());
        db.exec("CREATE TABLE T (POZ DECIMAL(6,0) CHECK (POZ IS NULL OR POZ BETWEEN -99999 AND 999999))");
        try {
            db.exec("INSERT INTO T (POZ) VALUES (?)", {1000000});
            QFAIL("the engine accepted a value its column cannot hold");
        } catch (const DbError& e) {
            QVERIFY(CommandError::messageFor(e).text.startsWith("Valoarea campului POZ"));
        }
    }

    void aSettingsFileErrorIsShownAsItIs() {
        const UserMessage m = CommandError::messageFor(SettingsError("Fisierul X nu poate fi scris."));
        QCOMPARE(m.text, QString("Fisierul X nu poate fi scris."));
    }
};

VELMORA_TEST(CommandErrorTest)
#include "CommandErrorTest.moc"
