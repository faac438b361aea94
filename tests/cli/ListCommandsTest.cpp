#include "cli/CommandLine.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"
#include "tests/TestRegistry.h"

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

// The names of a list's rows from row 7 on, with its first value.
QStringList listed(const QString& book) {
    TExportXLSModel written;
    QStringList rows;
    if (!written.OpenTemplate(book))
        return {"<unreadable>"};
    for (int r = 7; !written.CellText(r, 1).isEmpty(); ++r)
        rows << written.CellText(r, 7) + "|" + written.CellText(r, 15) + "|" + written.CellText(r, 16);
    return rows;
}

} // namespace

// The lists of the report menu written by a script: conditions given one by one with --condition,
// "at least one" with --any, and wrong choices ending with code 2 and nothing written.
class ListCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void conditionsAreGivenOneByOne() {
        QTemporaryDir dir;
        const QString data = dir.filePath("Data");
        QCOMPARE(run({"demo", "--data", data, "--positions", "20"}).first, 0);
        {
            Database db(data);
            db.exec("UPDATE CAP2A SET TOT1 = 0 WHERE ANUL = 2012");
            db.exec("UPDATE CAP7 SET SEMI1 = 0 WHERE ANUL = 2012");
            // The first two households of type 1: one with land, one with animals.
            Cursor c =
                db.query("SELECT I.IDID FROM IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL WHERE V.TIPRA = 1 "
                         "ORDER BY I.IDID");
            QList<qint64> ids;
            while (ids.size() < 2 && c.next())
                ids << c.integer("IDID");
            QCOMPARE(ids.size(), 2);
            db.exec("UPDATE IDENTIFICARE SET NUME1 = 'ALFA', ANULAT = 'NU' WHERE IDID = ?", {ids.at(0)});
            db.exec("UPDATE IDENTIFICARE SET NUME1 = 'BETA', ANULAT = 'NU' WHERE IDID = ?", {ids.at(1)});
            db.exec("UPDATE CAP2A SET TOT1 = 20000 WHERE ANUL = 2012 AND IDID = ?", {ids.at(0)});
            db.exec("UPDATE CAP7 SET SEMI1 = 4 WHERE ANUL = 2012 AND IDID = ?", {ids.at(1)});
        }
        const QString book = dir.filePath("Lista.xlsx");
        const QStringList both{"report",      "conditions", "--data",      data,        "--year", "2012",
                               "--condition", "2A:1:1:1:0", "--condition", "7:1:1:1:0", "--to",   book};
        QPair<int, QString> r = run(both);
        QVERIFY2(r.first == 0, qPrintable(r.second));
        QCOMPARE(listed(book), QStringList{});
        r = run(both + QStringList{"--any"});
        QVERIFY2(r.first == 0, qPrintable(r.second));
        QCOMPARE(listed(book), (QStringList{"ALFA|2|", "BETA||4"}));

        QFile::remove(book);
        for (const QString& wrong : QStringList{"2A:1:9:1:0", "2A:1:1:0:0", "2A;1;1;1;0"})
            QCOMPARE(run({"report", "conditions", "--data", data, "--condition", wrong, "--to", book}).first, 2);
        QCOMPARE(run({"report", "conditions", "--data", data, "--to", book}).first, 2);
        QVERIFY(!QFileInfo::exists(book));

        for (const QString& name : QStringList{"repertory", "paid", "titles"}) {
            const QString file = dir.filePath(name + ".xlsx");
            r = run({"report", name, "--data", data, "--year", "2012", "--to", file});
            QVERIFY2(r.first == 0 && QFileInfo::exists(file), qPrintable(name + ": " + r.second));
        }
    }
};

VELMORA_TEST(ListCommandsTest)
#include "ListCommandsTest.moc"
