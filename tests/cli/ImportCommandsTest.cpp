#include "cli/CommandLine.h"
#include "store/Database.h"
#include "store/DbfWriter.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/import/OldEditionFolder.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// The exit code and what went to the output and error streams.
struct Run {
    int code = 0;
    QString out;
    QString err;
};

QString readAll(FILE* f) {
    std::rewind(f);
    QByteArray bytes(8192, '\0');
    bytes.truncate(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), f)));
    std::fclose(f);
    return QString::fromLocal8Bit(bytes);
}

Run run(const QStringList& arguments) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    Run r;
    r.code = CommandLine::run(arguments, out, err);
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

} // namespace

// The take-over and the parcel import run by a script: the same logic as the windows, the
// answers given as options, a refusal printed with its message and a non-zero exit code.
class ImportCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString data() const { return dir.filePath("Data"); }

    qint64 count(const QString& sql) {
        Database db(data());
        return db.scalar(sql).toLongLong();
    }

private slots:
    void init() {
        QDir(data()).removeRecursively();
        Database db(data());
        TableCreator::createMissingTables(db);
    }

    void previousEditionAndParcels() {
        OldEditionFolder old;
        for (int k = 1; k <= 30; ++k)
            old.household(k, "SAT", 1, 1, k);
        old.write(dir.filePath("Velmora9/Data"));
        const Run taken = run({"import", "previous", "--data", data(), "--from", dir.filePath("Velmora9"), "--order",
                               "0", "--positions", "25"});
        QVERIFY2(taken.code == 0, qPrintable(taken.err));
        QVERIFY(taken.out.contains("Pozitii importate: 30/30."));
        QCOMPARE(count("SELECT COUNT(*) FROM VOLUME"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM IDENTIFICARE"), 30);

        const QString corvena = dir.filePath("corvena");
        QDir().mkpath(corvena);
        DbfWriter(QList<DbfField>{{"ID_INTRARE", 'N', 10, 0}}).write(corvena + "/IDG2.DBF", {});
        DbfWriter parcels(QList<DbfField>{{"ID_INTRARE", 'N', 10, 0},
                                          {"MENTIUNI", 'C', 20, 0},
                                          {"DENUMIREPA", 'C', 20, 0},
                                          {"CAT_FOLOSI", 'C', 20, 0},
                                          {"NR_CADASTR", 'C', 20, 0},
                                          {"NR_BLOC_FI", 'C', 20, 0},
                                          {"NR_TOPO", 'C', 20, 0},
                                          {"SUPIN", 'N', 12, 0},
                                          {"SUPEX", 'N', 12, 0}});
        parcels.write(corvena + "/CAP2B.DBF",
                      {{1, "", "P1", "Livezi", "", "", "", 10, 0}, {2, "", "P2", "Livezi", "", "", "", 10, 0}});
        const Run added = run({"import", "parcels", "--data", data(), "--from", corvena + "/"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        QVERIFY(added.out.contains("Gata!"));
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B WHERE ANUL = 2010 AND CATEG = 5"), 2);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments"); // after "import"; DATA and DIR stand for the folders
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("too few positions")
            << QStringList{"previous", "--data", "DATA", "--from", "DIR", "--order", "0", "--positions", "20"} << 2
            << "Sunt prea putine pozitii intr-un registru!";
        QTest::newRow("no previous edition")
            << QStringList{"previous", "--data", "DATA", "--from", "DIR", "--order", "1", "--positions", "25"} << 1
            << "nu sunt datele Velmora9";
        QTest::newRow("no other program's data")
            << QStringList{"parcels", "--data", "DATA", "--from", "DIR"} << 1 << "Date Corvena incorecte!";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        arguments.replaceInStrings(QRegularExpression("^DATA$"), data());
        arguments.replaceInStrings(QRegularExpression("^DIR$"), dir.filePath("empty"));
        QDir().mkpath(dir.filePath("empty"));
        const Run r = run(QStringList{"import"} + arguments);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(count("SELECT COUNT(*) FROM IDENTIFICARE"), 0);
    }
};

VELMORA_TEST(ImportCommandsTest)
#include "ImportCommandsTest.moc"
