#include "editor/ChapterLoad.h"
#include "editor/CellNumber.h"
#include "editor/ChapterGridModel.h"
#include "editor/GridCells.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QSignalSpy>
#include <QTest>

// A position's chapter rows as the load shows them in the grid.
class ChapterLoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> m_reg;
    qint64 m_idid = 0;
    qint64 m_other = 0;

    void set(const QString& table, const QString& assignments, qint64 idid, int year) {
        m_reg->db->exec(QString("UPDATE \"%1\" SET %2 WHERE IDID = ? AND ANUL = ?").arg(table, assignments),
                        {idid, year});
    }

    // Every value cell of the grid, with the rows and columns of those that are not empty.
    static QStringList filled(const ChapterGridModel& m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            for (int c = 0; c < m.columnCount(); ++c) {
                if (m.layout().isValueColumn(c) && !m.cell(r, c).isEmpty())
                    out << QString("%1,%2=%3").arg(r).arg(c).arg(m.cell(r, c));
            }
        }
        return out;
    }

private slots:
    void init() {
        m_reg = std::make_unique<RegisterFixture>();
        const qint64 vol = m_reg->volume("Sat", 1, 1);
        m_idid = m_reg->position(vol, 1);
        m_other = m_reg->position(vol, 2);
    }
    void cleanup() { m_reg.reset(); }

    void areasShowHectaresAndAres() {
        // An are is 100 square metres: 25050 are 2 ha 50.50 ari, and 2 ha 5.05 ari are 20505.
        set("CAP2A", "LOC1 = 25050, TOT1 = 10000, ALTE2 = 99, INTRA3 = 300, EXTRA4 = 20505", m_idid, 2012);
        ChapterGridModel m(*ChapterLayout::forChapter(4));
        QVERIFY(ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2012).found);
        QCOMPARE(filled(m),
                 QStringList({"0,2=1", "0,4=2", "0,5=50.50", "1,7=0.99", "2,9=3.00", "3,10=2", "3,11=5.05"}));
        QCOMPARE(AreaCellsToM2(m, 4, 0), 25050);
        QCOMPARE(AreaCellsToM2(m, 10, 3), 20505);
        QCOMPARE(SumAreaRows(m, 0, 2, 4), 25050);
        QCOMPARE(SumAreaRows(m, 2, 1, 4), 0);
    }

    // Loading the next position, or a year without values, leaves nothing of the one before.
    void nothingOfThePreviousPositionSurvives() {
        set("CAP8", "SEMI1 = 12, SEMII79 = 3", m_idid, 2010);
        ChapterGridModel m(*ChapterLayout::forChapter(17));
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2010);
        QCOMPARE(filled(m), QStringList({"0,2=12", "78,3=3"}));
        ChapterLoad::LoadChapter(*m_reg->db, m, m_other, 2010);
        QVERIFY(filled(m).isEmpty());
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2010);
        m_reg->db->exec("DELETE FROM CAP8 WHERE IDID = ?", {m_idid});
        QVERIFY(!ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2010).found);
        QVERIFY(filled(m).isEmpty());
        QCOMPARE(m.cell(8, 0).left(6), QString("Bovine")); // labels stay
    }

    // Two cells of every chapter 4a row, in row order.
    QStringList livestock() {
        QStringList rows;
        Cursor c = m_reg->db->query("SELECT IDID, ANUL, S1, S166 FROM CAP4A ORDER BY IDID, ANUL");
        while (c.next())
            rows << QString("%1/%2 %3:%4").arg(c.text("IDID"), c.text("ANUL"), c.text("S1"), c.text("S166"));
        return rows;
    }

    void loadingNotifiesOnceAndNeverWrites() {
        set("CAP4A", "S1 = 10000, S166 = 5", m_idid, 2011);
        ChapterGridModel m(*ChapterLayout::forChapter(8));
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QSignalSpy accepted(&m, &ChapterGridModel::valueAccepted);
        const QStringList before = livestock();
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2011);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(accepted.size(), 0);
        QCOMPARE(m.cell(165, 3), QString("0.05"));
        QCOMPARE(livestock(), before);
    }

    void forestsShowTheYearsColumn() {
        m_reg->db->exec("UPDATE CAP2C SET PROPRIET = 'Ion Pop', UP = 'UP 3', TOTAL = 20000, S3 = 5000, S1 = 7 "
                        "WHERE IDID = ? AND RAND = 2",
                        {m_idid});
        ChapterGridModel m(*ChapterLayout::forChapter(6));
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2012);
        QCOMPARE(filled(m), QStringList({"1,0=Ion Pop", "1,2=UP 3", "1,4=2", "1,7=50.00"}));
        QCOMPARE(m.cell(1, 1), QString("02"));
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2010);
        QCOMPARE(filled(m), QStringList({"1,0=Ion Pop", "1,2=UP 3", "1,4=2", "1,7=0.07"}));
    }

    // A missing forest row leaves its grid row empty instead of moving the next rows up, so a
    // save by row number writes each row back where it came from.
    void aMissingForestRowKeepsTheOthersInPlace() {
        m_reg->db->exec("UPDATE CAP2C SET PROPRIET = 'A' || RAND WHERE IDID = ?", {m_idid});
        m_reg->db->exec("DELETE FROM CAP2C WHERE IDID = ? AND RAND = 3", {m_idid});
        ChapterGridModel m(*ChapterLayout::forChapter(6));
        ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2010);
        QCOMPARE(m.cell(1, 0), QString("A2"));
        QVERIFY(m.cell(2, 0).isEmpty());
        QCOMPARE(m.cell(3, 0), QString("A4"));
        QCOMPARE(m.cell(19, 0), QString("A20"));
    }

    void buildingsShowAreasYearsAndPicture() {
        set("CAP11", "S1 = 12050, S2 = 2, S3 = 1985, S13 = 7, DET1 = 'casa', FISIER = ' poza1.jpg  '", m_idid, 2013);
        ChapterGridModel m(*ChapterLayout::forChapter(21));
        const ChapterLoad::Loaded l = ChapterLoad::LoadChapter(*m_reg->db, m, m_idid, 2013);
        QCOMPARE(filled(m), QStringList({"0,3=120.50", "0,4=casa", "1,3=2", "2,3=1985", "12,3=0.07"}));
        QCOMPARE(m.cell(0, 2), QString("m.p."));
        QCOMPARE(l.picture, QString("poza1.jpg"));
    }

    void unitsOfTheOtherChapters() {
        set("CAP10B", "TS3 = 1250, AZC3 = 10000, TC1 = 5", m_idid, 2014);
        ChapterGridModel b(*ChapterLayout::forChapter(20));
        ChapterLoad::LoadChapter(*m_reg->db, b, m_idid, 2014);
        QCOMPARE(filled(b), QStringList({"0,3=0.005", "2,2=12.50", "2,5=10.000"}));
        set("CAP5B", "S1 = 12345, N1 = 40", m_idid, 2014);
        ChapterGridModel p(*ChapterLayout::forChapter(12));
        ChapterLoad::LoadChapter(*m_reg->db, p, m_idid, 2014);
        QCOMPARE(filled(p), QStringList({"0,2=1", "0,3=23.45", "0,4=40"}));
    }

    void notesAreJoinedAndCutIntoLines_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("across rows") << QStringList{"Prima linie~A do", "ua linie~"}
                                     << QStringList{"Prima linie", "A doua linie"};
        QTest::newRow("rest is a line") << QStringList{"unu~doi"} << QStringList{"unu", "doi"};
        QTest::newRow("empty line kept") << QStringList{"unu~~trei~"} << QStringList{"unu", "", "trei"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void notesAreJoinedAndCutIntoLines() {
        QFETCH(QStringList, rows);
        // Stored out of order: the row number decides.
        for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
            m_reg->db->insert("CAP12", {{"IDID", m_idid}, {"RAND", i + 1}, {"OBS", rows.at(i)}});
        QTEST(ChapterLoad::LoadNotes(*m_reg->db, 22, m_idid, '~'), "lines");
        QVERIFY(ChapterLoad::LoadNotes(*m_reg->db, 23, m_idid, '~').isEmpty());
    }

    void areaCellsReadAndWrite_data() {
        QTest::addColumn<qint64>("m2");
        QTest::addColumn<QString>("ha");
        QTest::addColumn<QString>("ari");
        QTest::newRow("0") << qint64(0) << ""
                           << "";
        QTest::newRow("1 ha") << qint64(10000) << "1"
                              << "";
        QTest::newRow("99 m2") << qint64(99) << ""
                               << "0.99";
        QTest::newRow("1 ha 10.25 ari") << qint64(11025) << "1"
                                        << "10.25";
        QTest::newRow("3 ari") << qint64(300) << ""
                               << "3.00";
    }
    void areaCellsReadAndWrite() {
        QFETCH(qint64, m2);
        ChapterGridModel m(*ChapterLayout::forChapter(7));
        SetAreaCells(m, 3, m2, 2);
        QTEST(m.cell(3, 2), "ha");
        QTEST(m.cell(3, 3), "ari");
        QCOMPARE(AreaCellsToM2(m, 2, 3), m2);
    }

    void typedAresAddExactSquareMetres() {
        ChapterGridModel m(*ChapterLayout::forChapter(7));
        m.setCell(3, 2, "1");
        QVERIFY(m.setData(m.index(3, 3), "12.345"));
        QCOMPARE(AreaCellsToM2(m, 2, 3), 11234);
        m.setCell(4, 3, "0.29"); // 0.29 x 100 is not exact in binary floating point
        QCOMPARE(AreaCellsToM2(m, 2, 4), 29);
        m.setCell(5, 2, "x");
        QCOMPARE(SumAreaRows(m, 3, 5, 2), 11263);
        QCOMPARE(SumCellRows(m, 3, 5, 3), 126300); // 12.34 + 0.29, four decimals
        QCOMPARE(GridCells::storedOf(CellKind::Hundredths, "12.5"), 1250);
        QCOMPARE(GridCells::storedOf(CellKind::Thousandths, "10.000"), 10000);
        QCOMPARE(CellNumber::read("123456789012345"), std::nullopt);
    }
};

VELMORA_TEST(ChapterLoadTest)
#include "ChapterLoadTest.moc"
