#include "reports/PositionListReport.h"
#include "app/AppState.h"
#include "app/Platform.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A position's list from the data folder's template: the header of the position, one row per
// record, saved under a new report name and handed to the system; a missing template is said.
class PositionListReportTest : public QObject {
    Q_OBJECT

private slots:
    void theParcelListIsFilledFromTheDataFolder() {
        QTemporaryDir dir;
        AppState& s = AppState::current();
        const QString data = s.DataDir;
        const QString program = s.ProgramDir;
        s.DataDir = dir.path();
        s.ProgramDir = dir.filePath("program");
        QDir().mkpath(s.ProgramDir);
        QStringList opened;
        Platform::setOpener([&](const QString& f) {
            opened << f;
            return true;
        });
        const QStringList columns = {"RAND",  "TARLA",     "NRTARLA", "NRPARC", "NRCAD", "CATEGTXT", "BLOCF", "ACT",
                                     "NRACT", "DATAELIBT", "SUPIN",   "SUPEX",  "VECN",  "VECS",     "VECE",  "VECV"};
        const QList<QVariantList> rows = {{1, "LUNCA", "12", "3/4", "555", "Teren arabil", "7", "TITLU", "12\"A",
                                           "01.02.1995", 0, 15000, "DRUM", "CANAL", "POPA ION", "RUSU ANA"}};
        const PositionListReport::Header header{"VALEA MARE", "1", "3", "41"};

        const UserMessage missing = PositionListReport::print("RapC2b.xlsx", header, columns, rows);
        QVERIFY(missing.text.startsWith("Nu gasesc modelul RapC2b.xlsx in "));
        QVERIFY(opened.isEmpty());

        QVERIFY(QFile::copy(":/templates/RapC2b.xlsx", dir.filePath("RapC2b.xlsx")));
        QFile::setPermissions(dir.filePath("RapC2b.xlsx"), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(PositionListReport::print("RapC2b.xlsx", header, columns, rows).isEmpty());
        QCOMPARE(opened.size(), 1);
        TExportXLSModel saved;
        QVERIFY(saved.OpenTemplate(opened.first()));
        QStringList cells;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 20; ++c)
                cells << saved.CellText(r, c);
        for (const QString& text : {"VALEA MARE", "41", "LUNCA", "12\"A", "POPA ION", "15000"})
            QVERIFY2(cells.contains(text), qPrintable(text));
        QVERIFY(!cells.join('|').contains("#"));

        Platform::setOpener({});
        s.DataDir = data;
        s.ProgramDir = program;
    }
};

VELMORA_TEST(PositionListReportTest)
#include "PositionListReportTest.moc"
