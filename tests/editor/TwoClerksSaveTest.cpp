#include "app/AppState.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Two workstations on one register, each with the same chapter row open in its grid: whatever
// the one saves is still there after the other saves.
class TwoClerksSaveTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    static constexpr int Chapter = 13; // 5c: row code 1 is the sum of codes 2 and 3
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_a;
    std::unique_ptr<Database> m_b;
    qint64 m_idid = 0;

    // Each save of a clerk is "row,column=text" cells separated by blanks, typed and then saved once.
    static void typeAndSave(Database& db, ChapterGridModel& grid, qint64 idid, const QString& save) {
        int row = 0;
        int column = 0;
        for (const QString& typed : save.split(' ', Qt::SkipEmptyParts)) {
            const QStringList rc = typed.section('=', 0, 0).split(',');
            row = rc.at(0).toInt();
            column = rc.at(1).toInt();
            QVERIFY2(grid.setData(grid.index(row, column), typed.section('=', 1)), qPrintable(typed));
        }
        QVERIFY(ChapterSave::SalvareGrila(db, grid, idid, Year, row, column, QStringLiteral("Modificare")).saved);
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState& s = AppState::current();
        s.DataDir = m_dir->path();
        s.WindowsDir = m_dir->path() + "/windows";
        s.OperatorName = "PRIMARIE";
        s.ReadOnlyMode = false;
        QDir().mkpath(s.WindowsDir);
        const QString location = TestDirs::registerLocation(m_dir->path());
        m_a = std::make_unique<Database>(location, Database::Mode::Network);
        TableCreator::createMissingTables(*m_a);
        m_b = std::make_unique<Database>(location, Database::Mode::Network);
        VolumeRow v;
        v.localit = "VALEA MARE";
        v.tipra = 1;
        v.volum = 1;
        v.nrfile = 10;
        v.pozstart = 1;
        m_idid = Positions::CreatePosition(*m_a, Volumes::InsertVolumeRow(*m_a, v), 1, 0, "0", "NU");
        m_a->exec("DELETE FROM LOG");
    }
    void cleanup() {
        m_b.reset();
        m_a.reset();
        m_dir.reset();
    }

    void bothClerksValuesStay_data() {
        QTest::addColumn<QStringList>("savesA");
        QTest::addColumn<QStringList>("savesB");
        QTest::addColumn<QList<qint64>>("expected"); // rows 1 .. 4 in square metres
        QTest::newRow("different rows") << QStringList{"1,2=1"} << QStringList{"2,2=2"}
                                        << QList<qint64>{30000, 10000, 20000, 0};
        QTest::newRow("ares of another row")
            << QStringList{"1,2=1"} << QStringList{"2,3=50"} << QList<qint64>{15000, 10000, 5000, 0};
        QTest::newRow("two cells in one save")
            << QStringList{"1,2=1"} << QStringList{"2,2=2 3,2=3"} << QList<qint64>{30000, 10000, 20000, 30000};
        // The same cell: the last save wins, the first clerk's other cells stay.
        QTest::newRow("same cell") << QStringList{"1,2=1", "2,2=2"} << QStringList{"1,2=5"}
                                   << QList<qint64>{70000, 50000, 20000, 0};
    }
    void bothClerksValuesStay() {
        QFETCH(QStringList, savesA);
        QFETCH(QStringList, savesB);
        QFETCH(QList<qint64>, expected);
        const ChapterLayout& l = *ChapterLayout::forChapter(Chapter);
        ChapterGridModel gridA(l);
        ChapterGridModel gridB(l);
        ChapterLoad::LoadChapter(*m_a, gridA, m_idid, Year);
        ChapterLoad::LoadChapter(*m_b, gridB, m_idid, Year);

        for (const QString& save : savesA)
            typeAndSave(*m_a, gridA, m_idid, save);
        for (const QString& save : savesB)
            typeAndSave(*m_b, gridB, m_idid, save);
        if (QTest::currentTestFailed())
            return;

        const ChapterValues stored = ChapterStore::load(*m_a, m_idid, Year, l);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(stored.numberAt(row, l.valueColumn("S")), expected.at(row));
        // B's grid shows the merged row, as the table holds it.
        QCOMPARE(GridCells::valuesOf(gridB, Year), stored);
        QCOMPARE(m_a->scalar("SELECT COUNT(*) FROM LOG").toInt(), savesA.size() + savesB.size());
    }
};

VELMORA_TEST(TwoClerksSaveTest)
#include "TwoClerksSaveTest.moc"
