#include "cli/CommandLine.h"
#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

int runCommand(const QStringList& arguments, QString* errors = nullptr) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int code = CommandLine::run(arguments, out, err);
    std::rewind(err);
    QByteArray bytes;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    if (errors)
        *errors = QString::fromLocal8Bit(bytes);
    return code;
}

// Every row of every register table, each table's rows sorted, and the settings' lines sorted:
// what an archive holds, whatever order it was written in.
QStringList contents(const QString& archive, const QString& folder) {
    const CommandOutcome opened = Backup::openArchive(archive, folder);
    if (!opened.done)
        return {QStringLiteral("not opened: ") + opened.message.text};
    QStringList out;
    Database db(folder);
    for (const Table& t : Schema::tables()) {
        QStringList rows;
        Cursor c = db.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t.name));
        while (c.next()) {
            QStringList cells;
            for (const Column& col : t.columns)
                cells << c.text(col.name);
            rows << t.name + ':' + cells.join('|');
        }
        rows.sort();
        out << rows;
    }
    QFile set(folder + QStringLiteral("/Velmora.set"));
    if (set.open(QIODevice::ReadOnly)) {
        QString section;
        QStringList lines;
        for (const QString& raw : QString::fromLatin1(set.readAll()).split('\n')) {
            const QString line = raw.trimmed();
            if (line.startsWith('['))
                section = line.toUpper();
            else if (line.contains('='))
                lines << section + line.section('=', 0, 0).trimmed().toUpper() + '=' + line.section('=', 1);
        }
        lines.sort();
        out << lines;
    }
    return out;
}

} // namespace

class ServerRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void aRegisterGoesToTheServerAndBackWhole() {
        if (!TestDirs::onServer())
            QSKIP("needs a test server (VELMORA_TEST_SERVER)");
        QTemporaryDir dir;
        const QString data = dir.filePath("Data");
        QString errors;
        QCOMPARE(runCommand({"demo", "--data", data, "--positions", "25"}, &errors), 0);
        // A file kept beside the register (an edited template) travels with it.
        const QByteArray kept("a template as the town hall edited it");
        {
            QFile f(data + "/EviPop.xlsx");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kept);
        }
        QCOMPARE(runCommand({"backup", "--data", data, "--to", dir.filePath("first.vm1")}, &errors), 0);

        const QString server = TestDirs::registerLocation(dir.filePath("server"));
        QVERIFY2(runCommand({"restore", "--server", server, "--from", dir.filePath("first.vm1")}, &errors) == 0,
                 qPrintable(errors));
        QVERIFY2(runCommand({"backup", "--server", server, "--to", dir.filePath("second.vm1")}, &errors) == 0,
                 qPrintable(errors));

        const QStringList first = contents(dir.filePath("first.vm1"), dir.filePath("a"));
        const QStringList second = contents(dir.filePath("second.vm1"), dir.filePath("b"));
        QVERIFY(first.size() > 100);
        QCOMPARE(second, first);
        QFile again(dir.filePath("b/EviPop.xlsx"));
        QVERIFY2(again.open(QIODevice::ReadOnly), "the kept file did not come back from the server's folder");
        QCOMPARE(again.readAll(), kept);
    }
};

VELMORA_TEST(ServerRoundTripTest)
#include "ServerRoundTripTest.moc"
