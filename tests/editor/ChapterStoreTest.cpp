#include "editor/ChapterStore.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "store/DbError.h"
#include "tests/TestRegistry.h"
#include "tests/editor/ChapterFixture.h"

#include <QTest>

// One position's chapter as values: addressed by row code and column name, read as the chapter
// page reads it, written back so that it reads the same.
class ChapterStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ChapterFixture> m_reg;

    // Where the values and the page's grid differ, as "row,column: values / grid".
    static QStringList differences(const ChapterValues& v, const ChapterGridModel& grid) {
        QStringList out;
        const ChapterLayout& l = v.layout();
        for (int r = 0; r < l.rows.size(); ++r) {
            for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, v.year())) {
                const QVariant shown = GridCells::readStored(grid, r, cell);
                const QVariant held = cell.kind == CellKind::Text ? QVariant(v.textAt(r, cell.column))
                                                                  : QVariant(v.numberAt(r, cell.column));
                if (shown.toString() != held.toString())
                    out << QString("%1,%2: %3 / %4").arg(r).arg(cell.column).arg(held.toString(), shown.toString());
            }
        }
        return out;
    }

private slots:
    void init() { m_reg = std::make_unique<ChapterFixture>(); }
    void cleanup() { m_reg.reset(); }

    void cellsAreNamedByRowCodeAndColumn() {
        const ChapterLayout& cap2a = ChapterFixture::layout("2a");
        ChapterValues v(cap2a, 2012);
        v.setNumber("10", "EXTRA", 20505);
        QCOMPARE(v.numberAt(9, cap2a.valueColumn("EXTRA")), 20505);
        QCOMPARE(v.number("10", "EXTRA"), 20505);
        QCOMPARE(v.columnNames(), QStringList({"TOT", "LOC", "ALTE", "INTRA", "EXTRA"}));
        // Unknown names read nothing and cannot be written: a typo must not pass for a cell.
        QCOMPARE(v.number("19", "EXTRA"), 0);
        QCOMPARE(v.number("10", "EXTRAS"), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, v.setNumber("10", "EXTRAS", 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, v.setNumberAt(9, cap2a.valueColumn("EXTRA") + 1, 1)); // ari

        ChapterValues buildings(ChapterFixture::layout("11"), 2013);
        buildings.setText("01", "DET", "casa");
        buildings.setNumber("03", "S", 1985);
        QCOMPARE(buildings.text("01", "DET"), QString("casa"));
        QCOMPARE(buildings.number("01", "DET"), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, buildings.setText("01", "S", "x"));

        // Forests keep one area column per year of the register period only.
        ChapterValues forests(ChapterFixture::layout("2c"), 2030);
        QVERIFY(forests.has("02", "TOTAL"));
        QVERIFY(!forests.has("02", "S"));
        QVERIFY(!forests.has("02", "RAND"));
    }

    void loadReadsWhatTheChapterPageShows_data() {
        QTest::addColumn<QString>("chapter");
        for (const ChapterLayout& l : ChapterLayout::all())
            QTest::newRow(qPrintable(l.name)) << l.name;
    }
    void loadReadsWhatTheChapterPageShows() {
        QFETCH(QString, chapter);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        const qint64 idid = m_reg->places.at(0).idid;
        m_reg->fill(l, idid, 2012, 7);
        if (l.yearly)
            m_reg->fill(l, idid, 2013, 8); // another year must not leak in
        ChapterGridModel grid(l);
        ChapterLoad::LoadChapter(*m_reg->db, grid, idid, 2012);
        const ChapterValues v = ChapterStore::load(*m_reg->db, idid, 2012, l);
        QCOMPARE(differences(v, grid), QStringList());
        QCOMPARE(v, ChapterFixture::made(l, 2012, 7));
        QVERIFY(ChapterStore::exists(*m_reg->db, idid, 2012, l));

        m_reg->db->exec(QString("DELETE FROM \"%1\" WHERE IDID = ?").arg(l.table), {idid});
        QVERIFY(!ChapterStore::exists(*m_reg->db, idid, 2012, l));
        QCOMPARE(ChapterStore::load(*m_reg->db, idid, 2012, l), ChapterValues(l, 2012));
    }

    // What is saved reads back the same, a missing row being made first, and the page shows it.
    void saveThenLoadGivesTheSameValues_data() {
        QTest::addColumn<QString>("chapter");
        for (const ChapterLayout& l : ChapterLayout::all())
            QTest::newRow(qPrintable(l.name)) << l.name;
    }
    void saveThenLoadGivesTheSameValues() {
        QFETCH(QString, chapter);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        const qint64 idid = m_reg->places.at(1).idid;
        const qint64 other = m_reg->places.at(2).idid;
        m_reg->fill(l, other, 2011, 3);
        m_reg->db->exec(QString("DELETE FROM \"%1\" WHERE IDID = ?").arg(l.table), {idid});

        const ChapterValues v = ChapterFixture::made(l, 2011, 11);
        QVERIFY(ChapterStore::save(*m_reg->db, idid, v));
        QCOMPARE(ChapterStore::load(*m_reg->db, idid, 2011, l), v);
        ChapterGridModel grid(l);
        ChapterLoad::LoadChapter(*m_reg->db, grid, idid, 2011);
        QCOMPARE(differences(v, grid), QStringList());

        const ChapterValues changed = ChapterFixture::made(l, 2011, 12);
        QVERIFY(!ChapterStore::save(*m_reg->db, idid, changed));
        QCOMPARE(ChapterStore::load(*m_reg->db, idid, 2011, l), changed);
        QCOMPARE(ChapterStore::load(*m_reg->db, other, 2011, l), ChapterFixture::made(l, 2011, 3));
    }

    void cellsLandInTheirTableColumns() {
        ChapterValues v(ChapterFixture::layout("2a"), 2012);
        v.setNumber("10", "EXTRA", 20505);
        v.setNumber("01", "TOT", 7);
        const qint64 idid = m_reg->places.at(0).idid;
        ChapterStore::save(*m_reg->db, idid, v);
        QCOMPARE(m_reg->db->scalar("SELECT EXTRA10 || ':' || TOT1 FROM CAP2A WHERE IDID = ? AND ANUL = 2012", {idid})
                     .toString(),
                 QString("20505:7"));

        ChapterValues forests(ChapterFixture::layout("2c"), 2012);
        forests.setText("03", "PROPRIET", "Ion Pop");
        forests.setNumber("03", "S", 5000);
        ChapterStore::save(*m_reg->db, idid, forests);
        QCOMPARE(
            m_reg->db
                ->scalar("SELECT PROPRIET || ':' || S3 || ':' || S1 FROM CAP2C WHERE IDID = ? AND RAND = 3", {idid})
                .toString(),
            QString("Ion Pop:5000:0"));
    }

    // A value the column cannot keep stops the save before anything is written.
    void aValueTooLargeWritesNothing() {
        const ChapterLayout& l = ChapterFixture::layout("2a");
        const qint64 idid = m_reg->places.at(0).idid;
        m_reg->fill(l, idid, 2012, 5);
        ChapterValues v = ChapterStore::load(*m_reg->db, idid, 2012, l);
        const ChapterValues before = v;
        v.setNumber("01", "TOT", 1);
        v.setNumber("18", "EXTRA", *CellLimits::largestStored(l, l.valueColumn("EXTRA"), 17) + 1);
        QVERIFY_THROWS_EXCEPTION(DbError, ChapterStore::save(*m_reg->db, idid, v));
        QCOMPARE(ChapterStore::load(*m_reg->db, idid, 2012, l), before);
        QCOMPARE(m_reg->db->transactionDepth(), 0);
    }
};

VELMORA_TEST(ChapterStoreTest)
#include "ChapterStoreTest.moc"
