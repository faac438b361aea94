#include "app/AppState.h"
#include "app/Platform.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/reports/XlsxFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

extern const QByteArray kListSheet;
extern const QStringList kListTexts;
extern const QByteArray kListNames;
extern const QString kOddName;
extern const QByteArray kKindsSheet;
extern const QByteArray kRowCopySheet;
extern const QByteArray kColumnCopySheet;

namespace {

QList<QVariantList> records(int n) {
    const QList<QVariantList> all{{kOddName, 1250.5}, {QStringLiteral("Ionescu"), 0}, {QStringLiteral("Vasile"), 7}};
    return all.mid(0, n);
}

QJsonObject onlySheet(const QJsonObject& book) {
    return book.value("sheets").toArray().first().toObject();
}

} // namespace

class XlsxFillTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_python;

    QString listTemplate() {
        return XlsxFixture::write(m_dir.filePath(QStringLiteral("Lista.xlsx")), QStringLiteral("Lista"), kListSheet,
                                  kListTexts, kListNames);
    }

    // Fills the list template with n records and saves it; the saved file's path.
    QString fillList(int n) {
        return XlsxFixture::fillList(listTemplate(), m_dir.filePath(QStringLiteral("out%1").arg(n)),
                                     {{QStringLiteral("#titlu"), QStringLiteral("Comuna Deal, judetul Vale")}},
                                     {QStringLiteral("nume"), QStringLiteral("SUP")}, records(n));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_python = XlsxFixture::pythonWithOpenpyxl();
        Platform::setOpener([](const QString&) { return true; });
    }
    void cleanupTestCase() { Platform::setOpener({}); }

    // Read back by openpyxl: one row per record in the detail row's place, the template row
    // gone, the total's range covering the records, everything below moved, merged areas,
    // row heights, print area and repeated head row following.
    void fillsTheDetailRow_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("no records") << 0;
        QTest::newRow("one record") << 1;
        QTest::newRow("three records") << 3;
    }
    void fillsTheDetailRow() {
        if (m_python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        QFETCH(int, n);
        const QString path = fillList(n);
        QVERIFY(!path.isEmpty());
        QString error;
        const QJsonObject sheet = onlySheet(XlsxFixture::readWithOpenpyxl(m_python, path, error));
        QVERIFY2(!sheet.isEmpty(), qPrintable(error));
        const QJsonObject cells = sheet.value("cells").toObject();
        QCOMPARE(cells.value("A1").toString(), QStringLiteral("Comuna Deal, judetul Vale"));
        QCOMPARE(cells.value("B3").toString(), QStringLiteral("Nume"));
        const QList<QVariantList> rs = records(n);
        for (int k = 0; k < n; ++k) {
            const QString r = QString::number(4 + k);
            QCOMPARE(cells.value("A" + r).toInt(), k + 1);
            QCOMPARE(cells.value("B" + r).toString(), rs[k][0].toString());
            if (rs[k][1].toDouble() == 0)
                QVERIFY2(!cells.contains("C" + r), "a number 0 leaves its cell empty");
            else
                QCOMPARE(cells.value("C" + r).toDouble(), rs[k][1].toDouble());
            QCOMPARE(cells.value("D" + r).toString(), "=C" + r + "*2");
            QVERIFY(!cells.contains("E" + r));
            QCOMPARE(cells.value("F" + r).toString(), QStringLiteral("lei"));
            QCOMPARE(cells.value("G" + r).toString(), QStringLiteral("#NECUNOSCUT"));
            QCOMPARE(sheet.value("heights").toObject().value(r).toDouble(), 18.0);
        }
        const QString total = QString::number(4 + n);
        const QString sign = QString::number(5 + n);
        QCOMPARE(cells.value("B" + total).toString(), QStringLiteral("Total"));
        QCOMPARE(cells.value("C" + total).toString(), QStringLiteral("=SUM(C3:C%1)").arg(n == 0 ? 3 : 3 + n));
        QCOMPARE(cells.value("D" + total).toString(), "=C" + total + "/2");
        QCOMPARE(cells.value("A" + sign).toString(), QStringLiteral("Semnatura"));
        QVERIFY2(!cells.contains("A" + QString::number(6 + n)), "nothing is left below the signature");
        QStringList merged;
        for (const QJsonValue m : sheet.value("merged").toArray())
            merged << m.toString();
        QCOMPARE(merged, QStringList({"A1:D1", "A" + sign + ":B" + sign}));
        QCOMPARE(sheet.value("print_area").toString(), "$A$1:$G$" + sign);
        QVERIFY2(sheet.value("print_titles").toString().contains("$3:$3"),
                 qPrintable(sheet.value("print_titles").toString()));
        QCOMPARE(sheet.value("orientation").toString(), QStringLiteral("landscape"));
    }

    // The same list read back by the filler's own reader, so the behaviour is checked on a
    // machine without openpyxl too.
    void readsBackWhatItWrote() {
        const QString path = fillList(3);
        QVERIFY(!path.isEmpty());
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(path));
        QCOMPARE(model.CellText(1, 1), QStringLiteral("Comuna Deal, judetul Vale"));
        QCOMPARE(model.CellText(4, 2), kOddName);
        QCOMPARE(model.CellText(4, 3), QStringLiteral("1250.5"));
        QCOMPARE(model.CellText(5, 3), QString());
        QCOMPARE(model.CellText(6, 1), QStringLiteral("3"));
        QCOMPARE(model.CellText(6, 6), QStringLiteral("lei"));
        QCOMPARE(model.CellFormula(6, 4), QStringLiteral("C6*2"));
        QCOMPARE(model.CellFormula(7, 3), QStringLiteral("SUM(C3:C6)"));
        QCOMPARE(model.CellText(8, 1), QStringLiteral("Semnatura"));
        // The detail row's marker is gone from every row.
        for (int r = 1; r <= 8; ++r)
            QCOMPARE(model.CellText(r, 5), QString());
    }

    // Dates become the spreadsheet's day numbers (the template's cell format shows them), a
    // null value and an invalid date leave the cell empty, whole numbers stay whole.
    void writesEachKindOfValue() {
        const QByteArray sheet = kKindsSheet;
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(XlsxFixture::write(m_dir.filePath("kinds.xlsx"), "S", sheet, {})));
        ListReportRows rows({"D", "N", "T"}, {{QDate(2012, 3, 1), qlonglong(123456789012), QString()},
                                              {QDate(), QVariant(), QStringLiteral("x")}});
        QCOMPARE(model.FillRowsFromDataset(rows), 2);
        QCOMPARE(model.CellText(1, 1), QStringLiteral("40969"));
        QCOMPARE(model.CellText(1, 2), QStringLiteral("123456789012"));
        QCOMPARE(model.CellText(1, 3), QString());
        QCOMPARE(model.CellText(2, 1), QString());
        QCOMPARE(model.CellText(2, 2), QString());
        QCOMPARE(model.CellText(2, 3), QStringLiteral("x"));
    }

    // References move as a spreadsheet program moves them; what is not a reference to the
    // sheet (texts, functions, other sheets) stays.
    void movesReferences_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        // fill q=4 with n records is written "fill 4 n"; "insert 4" inserts one row at 4.
        QTest::newRow("range reaching the detail row grows") << "SUM(C3:C4)"
                                                             << "fill 4 3"
                                                             << "SUM(C3:C6)";
        QTest::newRow("range starting at it grows") << "SUM(C4:C4)"
                                                    << "fill 4 3"
                                                    << "SUM(C4:C6)";
        // (the fill keeps an empty row in that case, so the reference stays valid)
        QTest::newRow("range of the detail row alone, no records") << "SUM(C4:C4)"
                                                                   << "fill 4 0"
                                                                   << "SUM(#REF!)";
        QTest::newRow("range shrinks with no records") << "SUM(C3:C5)"
                                                       << "fill 4 0"
                                                       << "SUM(C3:C4)";
        QTest::newRow("below moves, fixed or not") << "A5+$B$6+B$7"
                                                   << "fill 4 3"
                                                   << "A7+$B$8+B$9";
        QTest::newRow("above stays") << "A1+A3"
                                     << "fill 4 3"
                                     << "A1+A3";
        QTest::newRow("own sheet named") << "Lista!A5+'Lista'!A6"
                                         << "fill 4 3"
                                         << "Lista!A7+'Lista'!A8";
        QTest::newRow("other sheet stays") << "Alta!A5+'Alta foaie'!A6"
                                           << "fill 4 3"
                                           << "Alta!A5+'Alta foaie'!A6";
        QTest::newRow("text stays") << "\"A5\"&A5"
                                    << "fill 4 3"
                                    << "\"A5\"&A7";
        QTest::newRow("function names stay") << "LOG10(A5)+ATAN2(A5,1)"
                                             << "fill 4 3"
                                             << "LOG10(A7)+ATAN2(A7,1)";
        QTest::newRow("whole rows") << "$3:$3,5:6"
                                    << "fill 4 3"
                                    << "$3:$3,7:8";
        QTest::newRow("whole columns stay") << "SUM(A:B)"
                                            << "fill 4 3"
                                            << "SUM(A:B)";
        QTest::newRow("numbers stay") << "1.5E+10*A5"
                                      << "fill 4 3"
                                      << "1.5E+10*A7";
        QTest::newRow("insert moves the row itself") << "A4+SUM(A3:A4)"
                                                     << "insert 4"
                                                     << "A5+SUM(A3:A5)";
        // Inserting a copy of row 4: the copy keeps its relative references as they were (its
        // own row, the row above, other sheets); fixed references follow the moved rows.
        QTest::newRow("copy keeps its own row") << "A4*2+SUM(B$2:B4)"
                                                << "copy 4"
                                                << "A4*2+SUM(B$2:B4)";
        QTest::newRow("copy keeps a running total") << "F3+E4"
                                                    << "copy 4"
                                                    << "F3+E4";
        QTest::newRow("copy keeps another sheet's first row") << "Alta!A1+'Alta foaie'!$B$1"
                                                              << "copy 4"
                                                              << "Alta!A1+'Alta foaie'!$B$1";
        QTest::newRow("copy's fixed references follow") << "$B$6+$B$2"
                                                        << "copy 4"
                                                        << "$B$7+$B$2";
        QTest::newRow("lower case") << "sum(c3:c4)"
                                    << "fill 4 3"
                                    << "sum(C3:C6)";
    }
    void movesReferences() {
        QFETCH(QString, formula);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        const QStringList w = how.split(' ');
        const RefShift shift = w[0] == "fill"   ? RefShift::fillOutside(w[1].toInt(), w[2].toInt())
                               : w[0] == "copy" ? RefShift::insertedCopy(RefShift::Axis::Rows, w[1].toInt(), 1)
                                                : RefShift::insert(RefShift::Axis::Rows, w[1].toInt(), 1);
        QCOMPARE(QString::fromStdString(shiftFormula(formula.toStdString(), shift, "lista", true)), expected);
    }

    // Another sheet's formulas that name the list follow its rows; its own references stay.
    void otherSheetsFollow() {
        const QByteArray recap =
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"1\"><c r=\"A1\"><f>Lista!C5</f></c></row>"
            "<row r=\"2\"><c r=\"A2\"><f>SUM(Lista!C3:C4)</f></c></row>"
            "<row r=\"3\"><c r=\"A3\"><f>C5+Alta!C5</f></c></row>"
            "</sheetData></worksheet>";
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(XlsxFixture::write(
            m_dir.filePath("two.xlsx"), {{"Lista", kListSheet}, {"Recap", recap}}, kListTexts, kListNames)));
        ListReportRows rows({QStringLiteral("NUME"), QStringLiteral("SUP")}, records(3));
        QCOMPARE(model.FillRowsFromDataset(rows), 3);
        model.SelectSheet(2);
        QCOMPARE(model.CellFormula(1, 1), QStringLiteral("Lista!C7"));
        QCOMPARE(model.CellFormula(2, 1), QStringLiteral("SUM(Lista!C3:C6)"));
        QCOMPARE(model.CellFormula(3, 1), QStringLiteral("C5+Alta!C5"));
    }

    // A copied row brings its formulas (moved to the copy's row), its merged cells and height.
    void insertsARowCopy() {
        const QByteArray sheet = kRowCopySheet;
        AppState::current().ProgramDir = m_dir.filePath("rowcopy");
        QDir().mkpath(AppState::current().ProgramDir);
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(XlsxFixture::write(m_dir.filePath("rowcopy.xlsx"), "S", sheet, {})));
        model.InsertRowCopy(2);
        QCOMPARE(model.CellText(2, 3), QStringLiteral("x"));
        QCOMPARE(model.CellText(3, 3), QStringLiteral("x"));
        QCOMPARE(model.CellFormula(2, 2), QStringLiteral("A2*2"));
        QCOMPARE(model.CellFormula(3, 2), QStringLiteral("A3*2"));
        QCOMPARE(model.CellFormula(4, 1), QStringLiteral("SUM(A1:A3)"));
        QVERIFY(model.SaveAndOpen(false));
        if (m_python.isEmpty())
            return;
        QString error;
        const QJsonObject s = onlySheet(XlsxFixture::readWithOpenpyxl(m_python, model.lastReport(), error));
        QVERIFY2(!s.isEmpty(), qPrintable(error));
        QCOMPARE(s.value("merged").toArray().toVariantList(), QVariantList({"C2:D2", "C3:D3"}));
        QCOMPARE(s.value("heights").toObject().value("2").toDouble(), 30.0);
        QCOMPARE(s.value("heights").toObject().value("3").toDouble(), 30.0);
    }

    // Copies of a column come in with its texts, formats and width; what was right of the
    // insertion moves right, formulas included.
    void insertsColumnCopies() {
        const QByteArray sheet = kColumnCopySheet;
        AppState::current().ProgramDir = m_dir.filePath("colcopy");
        QDir().mkpath(AppState::current().ProgramDir);
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(XlsxFixture::write(m_dir.filePath("colcopy.xlsx"), "S", sheet, {})));
        model.InsertColumnCopy(2, 3, 2);
        QCOMPARE(model.CellText(1, 2), QStringLiteral("[TITLU1]"));
        QCOMPARE(model.CellText(1, 3), QStringLiteral("[TITLU1]"));
        QCOMPARE(model.CellText(1, 4), QStringLiteral("[TITLU1]"));
        QCOMPARE(model.CellText(1, 5), QStringLiteral("Sfarsit"));
        QCOMPARE(model.CellText(2, 4), QStringLiteral("4"));
        QCOMPARE(model.CellFormula(2, 5), QStringLiteral("B2*2"));
        QVERIFY(model.SaveAndOpen(false));
        if (m_python.isEmpty())
            return;
        QString error;
        const QJsonObject s = onlySheet(XlsxFixture::readWithOpenpyxl(m_python, model.lastReport(), error));
        QVERIFY2(!s.isEmpty(), qPrintable(error));
        QCOMPARE(s.value("merged").toArray().toVariantList(), QVariantList({"E1:F1"}));
    }

    // Reports are numbered Rap0, Rap1 ...: a report still open in a spreadsheet program keeps
    // its number, an old one that is not open is replaced.
    void numbersReports() {
        const QString folder = m_dir.filePath("names");
        QDir().mkpath(folder);
        QCOMPARE(TExportXLSModel::NewReportName(folder), folder + "/Rap0.xlsx");
        QFile(folder + "/Rap0.xlsx").open(QIODevice::WriteOnly);
        QCOMPARE(TExportXLSModel::NewReportName(folder), folder + "/Rap0.xlsx");
        QFile(folder + "/Rap0.xlsx").open(QIODevice::WriteOnly);
        QFile(folder + "/.~lock.Rap0.xlsx#").open(QIODevice::WriteOnly);
        QCOMPARE(TExportXLSModel::NewReportName(folder), folder + "/Rap1.xlsx");
        QVERIFY(QFile::exists(folder + "/Rap0.xlsx"));
#ifdef Q_OS_LINUX
        // A program that holds the report open, without any lock file, keeps it too.
        QFile(folder + "/Rap1.xlsx").open(QIODevice::WriteOnly);
        QProcess holder;
        holder.setStandardInputFile(folder + "/Rap1.xlsx");
        holder.start("sleep", {"30"});
        QVERIFY(holder.waitForStarted());
        QCOMPARE(TExportXLSModel::NewReportName(folder), folder + "/Rap2.xlsx");
        QVERIFY(QFile::exists(folder + "/Rap1.xlsx"));
        holder.kill();
        holder.waitForFinished();
#endif
    }

    // The saved report is opened through the system (here: recorded), from the program's
    // folder; a missing or damaged template saves nothing.
    void savesAndOpens() {
        QStringList opened;
        Platform::setOpener([&](const QString& f) {
            opened << f;
            return true;
        });
        AppState::current().ProgramDir = m_dir.filePath("open");
        QDir().mkpath(AppState::current().ProgramDir);
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(listTemplate()));
        QVERIFY(model.SaveAndOpen(true));
        QCOMPARE(opened, QStringList{AppState::current().ProgramDir + "/Rap0.xlsx"});
        QVERIFY(!model.isOpen());

        QVERIFY(!model.OpenTemplate(m_dir.filePath("none.xlsx")));
        QVERIFY(model.errorString().isEmpty());
        QFile damaged(m_dir.filePath("damaged.xlsx"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("PK\x03\x04 not really a zip");
        damaged.close();
        QVERIFY(!model.OpenTemplate(damaged.fileName()));
        QVERIFY(!model.errorString().isEmpty());
        QVERIFY(!model.SaveAndOpen(true));
        QCOMPARE(opened.size(), 1);
        QVERIFY(!QFile::exists(AppState::current().ProgramDir + "/Rap1.xlsx"));
        Platform::setOpener([](const QString&) { return true; });
    }
};

VELMORA_TEST(XlsxFillTest)
#include "XlsxFillTest.moc"
