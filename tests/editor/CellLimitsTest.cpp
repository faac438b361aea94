#include "editor/CellLimits.h"
#include "editor/ChapterGridModel.h"
#include "editor/GridCells.h"
#include "tests/TestRegistry.h"

#include <QTest>

// The largest value a cell takes is what its table column keeps, said in the cell's unit, and
// nothing larger gets through the conversions to square metres, hundredths or grams.
class CellLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void cellsTakeWhatTheirColumnKeeps_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("largest");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fits");
        // Chapter 3 keeps square metres in 12 digits: 99999999 ha and 99.99 ari at most.
        QTest::newRow("ha largest") << 7 << 2 << 4 << "99999999"
                                    << "99999999" << true;
        QTest::newRow("ha one more") << 7 << 2 << 4 << "99999999"
                                     << "100000000" << false;
        QTest::newRow("ha wraps 64 bits") << 7 << 2 << 4 << "99999999"
                                          << "94631797098130" << false;
        QTest::newRow("ha past reading") << 7 << 2 << 4 << "99999999"
                                         << "999999999999999999" << false;
        QTest::newRow("ari") << 7 << 3 << 4 << "99999999"
                             << "99.99" << true;
        QTest::newRow("empty") << 7 << 2 << 4 << "99999999"
                               << "" << true;
        // Hundredths and thousandths in 12 digits; counts of chapter 9 in 9.
        QTest::newRow("4b m.p.") << 9 << 2 << 1 << "9999999999.99"
                                 << "10000000000" << false;
        QTest::newRow("10b kg") << 20 << 5 << 2 << "999999999.999"
                                << "999999999.999" << true;
        QTest::newRow("9 count") << 18 << 2 << 0 << "999999999"
                                 << "1000000000" << false;
        // Chapter 11's value column follows its row.
        QTest::newRow("11 year") << 21 << 3 << 2 << "999999999"
                                 << "2012" << true;
        QTest::newRow("11 m.p.") << 21 << 3 << 0 << "9999999.99"
                                 << "10000000" << false;
        QTest::newRow("2c text") << 6 << 0 << 0 << ""
                                 << "orice text" << true;
    }
    void cellsTakeWhatTheirColumnKeeps() {
        QFETCH(int, chapter);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, typed);
        const ChapterLayout& l = *ChapterLayout::forChapter(chapter);
        QTEST(CellLimits::largestTyped(l, column, row), "largest");
        QTEST(CellLimits::fits(l, column, row, typed), "fits");
    }

    // A pair of cells too large for 64 bits is never read as a wrapped, small area.
    void anAreaPastSixtyFourBitsDoesNotWrap() {
        const ChapterLayout& l = *ChapterLayout::forChapter(7);
        ChapterGridModel grid(l);
        grid.setCell(4, 2, "94631797098130");
        QVERIFY(AreaCellsToM2(grid, 2, 4) > 999999999999LL);
        QVERIFY(!CellLimits::storedFits(l, 2, 4, AreaCellsToM2(grid, 2, 4)));
        QCOMPARE(CellLimits::tooLargeMessage(l, 2, 4),
                 QString("Valoare prea mare la randul 05, coloana ha! Scrieti cel mult 99999999."));
    }
};

VELMORA_TEST(CellLimitsTest)
#include "CellLimitsTest.moc"
