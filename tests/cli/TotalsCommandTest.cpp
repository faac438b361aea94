#include "cli/CommandLine.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// The exit code and what went to the error stream.
QPair<int, QString> run(const QStringList& arguments) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int code = CommandLine::run(arguments, out, err);
    std::rewind(err);
    QByteArray bytes(4096, '\0');
    bytes.truncate(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), err)));
    std::fclose(out);
    std::fclose(err);
    return {code, QString::fromLocal8Bit(bytes)};
}

} // namespace

// The yearly totals and the statistical form written by a script, through the same logic as the
// windows: the selection options in Romanian or English, the file named by --to.
class TotalsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void scriptsWriteTheTotalsAndTheForm() {
        QTemporaryDir dir;
        const QString data = dir.filePath("Data");
        QCOMPARE(run({"demo", "--data", data, "--positions", "40"}).first, 0);
        QString localit;
        {
            Database db(data);
            localit = db.scalar("SELECT MIN(LOCALIT) FROM VOLUME").toString();
            db.exec("UPDATE CAP2A SET LOC1 = 0 WHERE ANUL = 2012");
            db.exec("UPDATE CAP2A SET LOC1 = 12500 WHERE ANUL = 2012 AND IDID = (SELECT MIN(I.IDID) FROM "
                    "IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL WHERE V.LOCALIT = ? AND V.TIPRA = 1)",
                    {localit});
        }
        const QString book = dir.filePath("Totaluri.xlsx");
        const auto totals = run({"report", "totals", "--data", data, "--year", "2012", "--locality", localit.toLower(),
                                 "--type", "1", "--to", book});
        QVERIFY2(totals.first == 0, qPrintable(totals.second));
        TExportXLSModel written;
        QVERIFY(written.OpenTemplate(book));
        written.SelectSheet(2);
        QCOMPARE(written.CellText(6, 3), QString("1.25"));

        const QString form = dir.filePath("RAGR.rtf");
        const auto ragr = run({"report", "ragr", "--data", data, "--an", "2012", "--to", form});
        QVERIFY2(ragr.first == 0, qPrintable(ragr.second));
        QFile f(form);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("{\\rtf1"));
        QVERIFY(!text.contains("[C1L1]"));

        // Choices the command cannot work with end with code 2 and write nothing.
        QFile::remove(book);
        QCOMPARE(run({"report", "totals", "--data", data, "--tip", "7", "--to", book}).first, 2);
        QCOMPARE(run({"report", "totals", "--data", data, "--an", "2012"}).first, 2);
        QVERIFY(!QFileInfo::exists(book));
    }
};

VELMORA_TEST(TotalsCommandTest)
#include "TotalsCommandTest.moc"
