#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/Platform.h"
#include "reports/ParcelListReport.h"
#include "reports/ReportRows.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/reports/XlsxFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The templates the program carries: each one, filled the way its report fills it, leaves no
// marker behind and shows every value it was given.
class BuiltInTemplatesTest : public QObject {
    Q_OBJECT
private slots:
    void fillsCompletely_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("fields");
        const QStringList position{"#LOCALITATEA", "#TIPUL", "#VOLUMUL", "#POZITIA", "#COMUNA", "#JUDET"};
        QTest::newRow("register index") << "ModelOpis" << QStringList{"#LOCALIT", "#TIP", "#VOLUM", "#COMUNA", "#JUDET"}
                                        << QStringList{"POZ", "NUMEAF", "ROL", "ADRESAAF"};
        QTest::newRow("members") << "RapC1" << position << QStringList{"RAND",  "NUMEAF", "CNP",     "CODSEX",
                                                                       "DENUM", "COD",    "DATANAF", "DECEDAT"};
        QTest::newRow("parcels") << "RapC2b" << position
                                 << QStringList{"RAND",  "TARLA", "NRTARLA", "NRPARC",    "NRCAD", "CATEGTXT",
                                                "BLOCF", "ACT",   "NRACT",   "DATAELIBT", "SUPIN", "SUPEX",
                                                "VECN",  "VECS",  "VECE",    "VECV"};
        QTest::newRow("parcel list") << "ModelParc" << QStringList{"#COMUNA", "#JUDET"}
                                     << QStringList{"NRCRT",  "LOCALIT", "TIPRA",   "VOLUM",  "POZ",    "ROL",
                                                    "NUME1",  "TARLA",   "NRTARLA", "NRPARC", "CATEGS", "SUPINC",
                                                    "SUPEXC", "ARENDAT", "ACTDATA", "ACTNR",  "NRCAD",  "BLOCF",
                                                    "VECN",   "VECS",    "VECE",    "VECV"};
        QTest::newRow("register check") << "ModelVerif" << QStringList{"#COMUNA", "#JUDET", "#SELECTIA"}
                                        << QStringList{"NRCRT", "LOCALIT", "TIPRA", "VOLUM", "POZ",    "NUME", "CAP",
                                                       "RAND",  "COLOANA", "FEL",   "INREG", "CORECT", "MESAJ"};
        QTest::newRow("list by conditions")
            << "MList" << QStringList{"#COMUNA", "#JUDET"}
            << QStringList{"LOCALIT", "TIPRA", "VOLUM", "POZ",   "ROL",  "NUME",  "CNP",
                           "STRADA",  "NR",    "BLOC",  "SCARA", "ETAJ", "APART", "VAL1"};
        QTest::newRow("repertory") << "MRep" << QStringList{"#COMUNA", "#JUDET"}
                                   << QStringList{"TIPRA", "LOCALIT", "NUME", "CNP", "VOLUM", "POZ"};
        QTest::newRow("property documents")
            << "BordTit" << QStringList{"#COMUNA", "#JUDET"}
            << QStringList{"LOCALIT", "TIPRA", "VOLUM", "POZ", "NUME", "ACT", "NRACT", "DATAELIB", "SUPIN", "SUPEX"};
    }
    void fillsCompletely() {
        QFETCH(QString, stem);
        QFETCH(QStringList, header);
        QFETCH(QStringList, fields);
        QTemporaryDir dir;
        const QString path = dir.filePath(stem + ".xlsx");
        QVERIFY(QFile::copy(":/templates/" + stem + ".xlsx", path));
        TExportXLSModel model;
        QVERIFY2(model.OpenTemplate(path), qPrintable(model.errorString()));
        for (const QString& marker : header)
            model.ReplaceCellText(marker, "h" + marker.mid(1));
        QVariantList values;
        for (const QString& f : fields)
            values << QVariant("v" + f);
        ListReportRows rows(fields, {values});
        QCOMPARE(model.FillRowsFromDataset(rows), 1);
        QStringList seen;
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 30; ++c) {
                const QString t = model.CellText(r, c);
                QVERIFY2(!t.startsWith('#') && !t.startsWith('%'),
                         qPrintable(QString("%1 left in row %2").arg(t).arg(r)));
                if (!t.isEmpty())
                    seen << t;
            }
        for (const QString& marker : header)
            QVERIFY2(seen.contains("h" + marker.mid(1)), qPrintable(marker + " is not in the template"));
        for (const QString& f : fields)
            QVERIFY2(seen.contains("v" + f), qPrintable("#" + f + " is not in the template"));
    }

    // A user edits a template in LibreOffice and saves it: the filler still finds its markers,
    // fills its detail row and moves its total.
    void fillsATemplateSavedByLibreOffice() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed; no template saved by it to try");
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("in"));
        QVERIFY(QFile::copy(":/templates/RapC2b.xlsx", dir.filePath("in/RapC2b.xlsx")));
        QProcess lo;
        lo.start(soffice,
                 {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                  "xlsx:Calc MS Excel 2007 XML", "--outdir", dir.filePath("out"), dir.filePath("in/RapC2b.xlsx")});
        QVERIFY2(lo.waitForFinished(180000), "LibreOffice did not finish");
        const QString saved = dir.filePath("out/RapC2b.xlsx");
        QVERIFY2(QFile::exists(saved), qPrintable(QString::fromUtf8(lo.readAllStandardError())));
        TExportXLSModel model;
        QVERIFY2(model.OpenTemplate(saved), qPrintable(model.errorString()));
        model.ReplaceCellText("#POZITIA", "41");
        const QStringList columns{"RAND", "TARLA", "SUPIN", "SUPEX"};
        ListReportRows rows(columns, {{1, "Lunca", 100, 0}, {2, "Deal", 0, 250}, {3, "Vale", 30, 20}});
        QCOMPARE(model.FillRowsFromDataset(rows), 3);
        int first = 0;
        for (int r = 1; r <= 40 && !first; ++r)
            if (model.CellText(r, 2) == "Lunca")
                first = r;
        QVERIFY(first > 0);
        QCOMPARE(model.CellText(first + 2, 2), QStringLiteral("Vale"));
        QCOMPARE(model.CellText(first + 1, 12), QStringLiteral("250"));
        QVERIFY2(model.CellFormula(first + 3, 11).contains(QString("K%1)").arg(first + 2)),
                 qPrintable(model.CellFormula(first + 3, 11)));
        bool position = false;
        for (int r = 1; r < first; ++r)
            for (int c = 1; c <= 16; ++c)
                position = position || model.CellText(r, c) == "41";
        QVERIFY(position);
    }

    // A record whose wrapping texts need more lines gets a taller row, so nothing it holds
    // prints over the row below; a record that fits keeps the template's height.
    void rowsGrowWithWrappedTexts() {
        const QString python = XlsxFixture::pythonWithOpenpyxl();
        if (python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        QTemporaryDir dir;
        AppState::current().DataDir = dir.path();
        AppState::current().ProgramDir = dir.path();
        Platform::setOpener([](const QString&) { return true; });
        ParcelListRow shortOne;
        shortOne.nume1 = "Pop Ion";
        shortOne.actdata = "Titlu";
        ParcelListRow longOne = shortOne;
        longOne.actdata = "Contract de vanzare-cumparare autentificat / 13.06.1999";
        longOne.vecn = "Drum de exploatare agricola DE 412 si canal de desecare";
        const CommandOutcome r = ParcelListReport::write({shortOne, longOne, shortOne}, false);
        Platform::setOpener({});
        QVERIFY2(r.done, qPrintable(r.message.text));
        QString error;
        const QJsonObject book = XlsxFixture::readWithOpenpyxl(python, r.file, error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QJsonObject sheet = book.value("sheets").toArray().first().toObject();
        const QJsonObject cells = sheet.value("cells").toObject();
        int first = 0;
        for (int row = 1; row < 40 && !first; ++row)
            if (cells.value("G" + QString::number(row)).toString() == "Pop Ion")
                first = row;
        QVERIFY(first > 0);
        const QJsonObject heights = sheet.value("heights").toObject();
        const double base = heights.value(QString::number(first)).toDouble(12.75);
        const double tall = heights.value(QString::number(first + 1)).toDouble();
        // Five lines in the neighbour's column, at nine points a line and more.
        QVERIFY2(tall >= 5 * 9 && tall > base, qPrintable(QString::number(tall)));
        QCOMPARE(heights.value(QString::number(first + 2)).toDouble(12.75), base);
    }

    // The title block names the commune and the county from the register's settings, stored
    // as the administration window stores them (the county as its place in the county list).
    void titleNamesCommuneAndCounty() {
        QTemporaryDir dir;
        AppState::current().DataDir = dir.path();
        AdminSettings admin = AdminSettings::load();
        admin.Comuna = "Dealu Mare";
        admin.Judet = int(AdminSettings::Counties().indexOf("VASLUI"));
        admin.save();
        const QString path = dir.filePath("RapC1.xlsx");
        QVERIFY(QFile::copy(":/templates/RapC1.xlsx", path));
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(path));
        ReportTitle::Fill(model);
        QStringList seen;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                seen << model.CellText(r, c);
        QVERIFY(seen.contains("DEALU MARE"));
        QVERIFY2(seen.contains("VASLUI"), qPrintable(seen.join('|')));
        QVERIFY(!seen.contains(QString::number(admin.Judet)));
        QVERIFY(!seen.contains("#COMUNA") && !seen.contains("#JUDET"));
    }
};

VELMORA_TEST(BuiltInTemplatesTest)
#include "BuiltInTemplatesTest.moc"
