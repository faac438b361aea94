#include "store/ServerCopy.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class ServerCopyTest : public QObject {
    Q_OBJECT

private slots:
    // The text form: a null, and the characters that separate values and rows, never confused.
    void valuesAreEscaped_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("null") << QVariant() << QByteArray("\\N");
        QTest::newRow("the letters N and backslash") << QVariant("\\N") << QByteArray("\\\\N");
        QTest::newRow("tab, newline, return") << QVariant("a\tb\nc\rd") << QByteArray("a\\tb\\nc\\rd");
        QTest::newRow("Romanian letters")
            << QVariant(QStringLiteral("Știință Ţară")) << QStringLiteral("Știință Ţară").toUtf8();
        QTest::newRow("a date") << QVariant(QDate(2011, 3, 9)) << QByteArray("2011-03-09");
        QTest::newRow("a number") << QVariant(qint64(1234567)) << QByteArray("1234567");
    }
    void valuesAreEscaped() {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, written);
        QByteArray out;
        ServerCopy::appendValue(out, value);
        QCOMPARE(out, written);
    }

    // On a server, the rows of a stream come back as they went in, and a refused stream leaves
    // nothing of its rows once the transaction is rolled back.
    void rowsArriveAsSent() {
        if (!TestDirs::onServer())
            QSKIP("streams go to a database server only (VELMORA_TEST_SERVER)");
        QTemporaryDir dir;
        Database db(TestDirs::registerLocation(dir.path()));
        TableCreator::createMissingTables(db);
        QVERIFY(ServerCopy::available(db));
        const QStringList texts = {"POPESCU\tION", "str. \"Mare\"; nr. 5\\7", "Ștefan\nȚugui", "",
                                   QStringLiteral("ăâîșț ĂÂÎȘȚ şţŞŢ")};
        {
            Database::Transaction tx(db);
            db.exec("DELETE FROM CAP13");
            ServerCopy stream(db, "CAP13", {"IDID", "RAND", "OBS"});
            for (int i = 0; i < texts.size(); ++i)
                stream.add({qint64(7), i + 1, texts.at(i)});
            stream.add({qint64(8), 1, QVariant()});
            stream.finish();
            tx.commit();
        }
        Cursor c = db.query("SELECT RAND, OBS FROM CAP13 WHERE IDID = 7 ORDER BY RAND");
        for (const QString& t : texts) {
            QVERIFY(c.next());
            QCOMPARE(c.text("OBS").trimmed(), t.trimmed());
        }
        QVERIFY(!c.next());
        QVERIFY(db.query("SELECT OBS FROM CAP13 WHERE IDID = 8").next());

        try {
            Database::Transaction tx(db);
            ServerCopy stream(db, "CAP13", {"IDID", "RAND", "OBS"});
            stream.add({qint64(9), 1, "kept?"});
            stream.add({QString("not a number"), 2, "x"});
            stream.finish();
            tx.commit();
            QFAIL("a value the column cannot hold was accepted");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(!db.query("SELECT OBS FROM CAP13 WHERE IDID = 9").next());
    }
};

VELMORA_TEST(ServerCopyTest)
#include "ServerCopyTest.moc"
