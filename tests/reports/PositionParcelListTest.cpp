#include "reports/PositionParcelList.h"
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
class PositionParcelListTest : public QObject {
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
        PositionRow position;
        position.volume.localit = "VALEA MARE";
        position.volume.tipra = 1;
        position.volume.volum = 3;
        position.poz = 41;

        const CommandOutcome missing = PositionParcelList::write(position, columns, rows);
        QVERIFY(!missing.done);
        QVERIFY(missing.message.text.startsWith("Nu pot deschide modelul \"RapC2b.xlsx\"."));
        QVERIFY(opened.isEmpty());

        QVERIFY(QFile::copy(":/templates/RapC2b.xlsx", dir.filePath("RapC2b.xlsx")));
        QFile::setPermissions(dir.filePath("RapC2b.xlsx"), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(PositionParcelList::write(position, columns, rows).done);
        QCOMPARE(opened.size(), 1);
        TExportXLSModel saved;
        QVERIFY(saved.OpenTemplate(opened.first()));
        QStringList cells;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 20; ++c)
                cells << saved.CellText(r, c);
        for (const char* text : {"VALEA MARE", "41", "LUNCA", "12\"A", "POPA ION", "15000"})
            QVERIFY2(cells.contains(text), text);
        QVERIFY(!cells.join('|').contains("#"));

        Platform::setOpener({});
        s.DataDir = data;
        s.ProgramDir = program;
    }
};

VELMORA_TEST(PositionParcelListTest)
#include "PositionParcelListTest.moc"
