#include "editor/ChapterComputations.h"
#include "editor/ChapterGridModel.h"
#include "tests/TestRegistry.h"

#include <QTest>

namespace {

// Cells written as "code:column=text", as the load and the cell rules leave them.
void fill(ChapterGridModel& g, const QStringList& cells) {
    for (const QString& c : cells) {
        const int colon = c.indexOf(QLatin1Char(':'));
        const int eq = c.indexOf(QLatin1Char('='));
        g.setCell(c.left(colon).toInt() - 1, c.mid(colon + 1, eq - colon - 1).toInt(), c.mid(eq + 1));
    }
}

// Every value cell of the grid as "code:column=text", empty cells left out.
QStringList valuesOf(const ChapterGridModel& g) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int c = 2; c < g.columnCount(); ++c) {
            if (!g.cell(r, c).isEmpty() && g.layout().isValueColumn(c) && g.layout().kindAt(c, r) != CellKind::Text)
                out << QStringLiteral("%1:%2=%3").arg(r + 1).arg(c).arg(g.cell(r, c));
        }
    }
    return out;
}

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

} // namespace

class ChapterComputationsTest : public QObject {
    Q_OBJECT

private slots:
    // Each case: the grid as loaded and typed, the cell accepted last, and every non-empty value
    // cell afterwards with the warnings in order.
    void saveComputesTheChapter_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("editedCode");
        QTest::addColumn<int>("editedColumn");
        QTest::addColumn<qint64>("loc9");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;

        // Chapter 2a (page 4): TOT, LOC, ALTE, INTRA, EXTRA in columns 2, 4, 6, 8, 10.
        const QStringList row1Totals{"1:2=1",   "1:4=1",  "1:10=1", "10:2=1", "10:4=1",
                                     "10:10=1", "18:2=1", "18:4=1", "18:10=1"};
        QTest::newRow("2a locality typed goes to extravilan")
            << 4 << QStringList{"1:4=1"} << 1 << 4 << 0LL << row1Totals << none;
        QTest::newRow("2a garden locality goes to intravilan")
            << 4 << QStringList{"9:5=10.00"} << 9 << 5 << 0LL
            << QStringList{"9:3=10.00",  "9:5=10.00",  "9:9=10.00",  "10:3=10.00", "10:5=10.00",
                           "10:9=10.00", "18:3=10.00", "18:5=10.00", "18:9=10.00"}
            << none;
        QTest::newRow("2a locality below intravilan")
            << 4 << QStringList{"1:4=1", "1:8=2", "1:10=3"} << 1 << 4 << 0LL
            << QStringList{"1:2=1", "1:4=1", "1:8=1", "10:2=1", "10:4=1", "10:8=1", "18:2=1", "18:4=1", "18:8=1"}
            << none;
        QTest::newRow("2a locality above intravilan keeps it")
            << 4 << QStringList{"1:4=5", "1:8=2", "1:10=1"} << 1 << 4 << 0LL
            << QStringList{"1:2=5",  "1:4=5",   "1:8=2",  "1:10=3", "10:2=5", "10:4=5",
                           "10:8=2", "10:10=3", "18:2=5", "18:4=5", "18:8=2", "18:10=3"}
            << none;
        QTest::newRow("2a intravilan above locality")
            << 4 << QStringList{"1:4=2", "1:8=3", "1:10=1"} << 1 << 8 << 0LL
            << QStringList{"1:2=2", "1:4=2", "1:8=2", "10:2=2", "10:4=2", "10:8=2", "18:2=2", "18:4=2", "18:8=2"}
            << none;
        QTest::newRow("2a intravilan below locality")
            << 4 << QStringList{"1:4=2", "1:9=50.00"} << 1 << 9 << 0LL
            << QStringList{"1:2=2",  "1:4=2",  "1:9=50.00",  "1:10=1",  "1:11=50.00",
                           "10:2=2", "10:4=2", "10:9=50.00", "10:10=1", "10:11=50.00",
                           "18:2=2", "18:4=2", "18:9=50.00", "18:10=1", "18:11=50.00"}
            << none;
        QTest::newRow("2a extravilan below locality")
            << 4 << QStringList{"2:4=3", "2:10=1"} << 2 << 10 << 0LL
            << QStringList{"2:2=3",  "2:4=3",   "2:8=2",  "2:10=1", "10:2=3", "10:4=3",
                           "10:8=2", "10:10=1", "18:2=3", "18:4=3", "18:8=2", "18:10=1"}
            << none;
        QTest::newRow("2a extravilan above locality")
            << 4 << QStringList{"2:4=3", "2:8=3", "2:10=4"} << 2 << 10 << 0LL
            << QStringList{"2:2=3", "2:4=3", "2:10=3", "10:2=3", "10:4=3", "10:10=3", "18:2=3", "18:4=3", "18:10=3"}
            << none;
        // Buildings had 1 ha intravilan and 5 ha extravilan; the locality drops to 3 ha: intravilan
        // cannot give up 3 ha, so it empties and extravilan keeps the rest.
        QTest::newRow("2a buildings locality below extravilan")
            << 4 << QStringList{"14:4=3", "14:8=1", "14:10=5"} << 14 << 4 << 0LL
            << QStringList{"14:2=3", "14:4=3", "14:10=3", "17:2=3", "17:4=3", "17:10=3", "18:2=3", "18:4=3", "18:10=3"}
            << none;
        QTest::newRow("2a buildings locality grows into intravilan")
            << 4 << QStringList{"14:4=8", "14:8=1", "14:10=5"} << 14 << 4 << 0LL
            << QStringList{"14:2=8", "14:4=8",  "14:8=3", "14:10=5", "17:2=8", "17:4=8",
                           "17:8=3", "17:10=5", "18:2=8", "18:4=8",  "18:8=3", "18:10=5"}
            << none;
        QTest::newRow("2a other localities keep the split")
            << 4 << QStringList{"3:4=2", "3:6=4", "3:8=2"} << 3 << 6 << 0LL
            << QStringList{"3:2=6",  "3:4=2",  "3:6=4",  "3:8=2",  "10:2=6", "10:4=2",
                           "10:6=4", "10:8=2", "18:2=6", "18:4=2", "18:6=4", "18:8=2"}
            << none;
        // Vines in fruit (05) typed above the vineyards (04): 04 takes 05 + 06 but keeps its ALTE.
        QTest::newRow("2a vines raise vineyards")
            << 4 << QStringList{"4:2=1", "4:4=1", "4:6=7", "4:10=1", "5:4=2", "6:2=1", "6:4=1", "6:8=1"} << 5 << 4
            << 0LL << QStringList{"4:2=3",  "4:4=3",   "4:6=7",  "4:8=1",  "4:10=2", "5:2=2",  "5:4=2",
                                  "5:10=2", "6:2=1",   "6:4=1",  "6:8=1",  "10:2=3", "10:4=3", "10:6=7",
                                  "10:8=1", "10:10=2", "18:2=3", "18:4=3", "18:6=7", "18:8=1", "18:10=2"}
            << none;
        QTest::newRow("2a orchards and forests raised")
            << 4 << QStringList{"8:2=2", "8:4=2", "8:10=2", "12:4=3", "12:6=1", "12:8=3"} << 12 << 6 << 0LL
            << QStringList{"7:2=2",  "7:4=2",  "7:10=2", "8:2=2",  "8:4=2",  "8:10=2", "11:2=4", "11:4=3",
                           "11:8=3", "12:2=4", "12:4=3", "12:6=1", "12:8=3", "10:2=2", "10:4=2", "10:10=2",
                           "17:2=4", "17:4=3", "17:8=3", "18:2=6", "18:4=5", "18:8=3", "18:10=2"}
            << none;

        // Chapter 2c (page 6): the older forest may not exceed the total.
        QTest::newRow("2c total follows older forest")
            << 6 << QStringList{"3:4=1", "3:6=2", "3:7=5.00", "4:6=9"} << 3 << 6 << 0LL
            << QStringList{"3:4=2", "3:5=5.00", "3:6=2", "3:7=5.00", "4:6=9"} << none;

        // Chapter 3 (page 7).
        QTest::newRow("3 totals") << 7 << QStringList{"1:2=5", "3:2=2", "8:3=50.00", "10:2=1", "15:2=1"} << 3 << 2
                                  << 0LL << QStringList{"1:2=5", "2:2=2",  "2:3=50.00", "3:2=2",  "8:3=50.00",
                                                        "9:2=2", "10:2=1", "15:2=1",    "17:2=5", "17:3=50.00"}
                                  << none;
        QTest::newRow("3 more given than held")
            << 7 << QStringList{"1:2=1", "11:2=2", "12:3=50.00"} << 11 << 2 << 0LL
            << QStringList{"1:2=1", "9:2=2", "9:3=50.00", "11:2=2", "12:3=50.00", "17:2=-1", "17:3=-50.00"}
            << QStringList{"Randul 17 este incorect!!"};

        // Chapter 4b (page 9): gherkins raise cucumbers; row 01 leaves the gherkins out.
        QTest::newRow("4b") << 9 << QStringList{"2:2=10", "8:2=5", "9:2=7.5", "14:2=100"} << 9 << 2 << 0LL
                            << QStringList{"1:2=17.50", "2:2=10", "8:2=7.50", "9:2=7.5", "14:2=100"} << none;

        // Chapter 4c (page 10): family gardens, at most 1500 square metres; chapter 2a row 09 LOC.
        QTest::newRow("4c agrees with 2a") << 10 << QStringList{"2:2=100", "6:2=50", "7:2=20"} << 2 << 2 << 150LL
                                           << QStringList{"1:2=150.00", "2:2=100", "6:2=50", "7:2=20"} << none;
        QTest::newRow("4c differs from 2a")
            << 10 << QStringList{"2:2=100"} << 2 << 2 << 120LL << QStringList{"1:2=100.00", "2:2=100"}
            << QStringList{"Suprafata totala difera de cea de la Cap.2a), cod 9 = 120 mp!"};
        QTest::newRow("4c typed value over the limit")
            << 10 << QStringList{"2:2=1000", "5:2=600"} << 5 << 2 << 1500LL
            << QStringList{"1:2=1500.00", "2:2=1000", "5:2=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        QTest::newRow("4c over the limit and differs")
            << 10 << QStringList{"2:2=1000", "5:2=600"} << 5 << 2 << 0LL
            << QStringList{"1:2=1500.00", "2:2=1000", "5:2=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!",
                           "Suprafata totala difera de cea de la Cap.2a), cod 9 = 0 mp!"};
        // Already 1800 stored before 20 were typed: the typed cell empties, nothing goes negative
        // and row 01 shows what the rows hold.
        QTest::newRow("4c excess older than the edit")
            << 10 << QStringList{"2:2=1800", "3:2=20"} << 3 << 2 << 1800LL << QStringList{"1:2=1800.00", "2:2=1800"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        // Gherkins typed above the cucumbers: row 06 takes them, and gives back the excess.
        QTest::newRow("4c gherkins over the limit")
            << 10 << QStringList{"2:2=1000", "6:2=100", "7:2=800"} << 7 << 2 << 1500LL
            << QStringList{"1:2=1500.00", "2:2=1000", "6:2=500.00", "7:2=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        QTest::newRow("4c gherkins raise cucumbers before the total")
            << 10 << QStringList{"6:2=10", "7:2=30"} << 7 << 2 << 30LL
            << QStringList{"1:2=30.00", "6:2=30.00", "7:2=30"} << none;

        // Chapters 5 and 6: totals per column.
        QTest::newRow("5a both columns") << 11 << QStringList{"3:2=2", "7:2=3", "9:3=4", "13:2=1", "22:3=5", "23:2=9"}
                                         << 3 << 2 << 0LL << QStringList{"1:2=6", "1:3=9", "2:2=5",  "3:2=2",  "7:2=3",
                                                                         "8:3=4", "9:3=4", "13:2=1", "22:3=5", "23:2=9"}
                                         << none;
        QTest::newRow("5b area and count")
            << 12 << QStringList{"3:3=50.00", "4:3=60.00", "3:4=10", "26:2=1", "27:2=5"} << 3 << 4 << 0LL
            << QStringList{"1:2=2",     "1:3=10.00", "1:4=10",    "2:2=1",  "2:3=10.00", "2:4=10",
                           "3:3=50.00", "3:4=10",    "4:3=60.00", "26:2=1", "27:2=5"}
            << none;
        QTest::newRow("5c") << 13 << QStringList{"2:2=1", "3:3=5.00", "4:2=7"} << 2 << 2 << 0LL
                            << QStringList{"1:2=1", "1:3=5.00", "2:2=1", "3:3=5.00", "4:2=7"} << none;
        QTest::newRow("5d") << 14 << QStringList{"2:2=1", "5:2=2", "6:2=7"} << 2 << 2 << 0LL
                            << QStringList{"1:2=3", "2:2=1", "5:2=2", "6:2=7"} << none;
        QTest::newRow("6") << 15 << QStringList{"2:2=1", "19:2=2", "20:2=4", "21:2=3", "24:3=1.00"} << 2 << 2 << 0LL
                           << QStringList{"1:2=3",  "2:2=1",     "19:2=2", "20:2=4",
                                          "21:2=3", "24:3=1.00", "25:2=6", "25:3=1.00"}
                           << none;

        // Chapter 7 (page 16): sub-rows raise their parents, then the totals.
        QTest::newRow("7 raises and sums")
            << 16
            << QStringList{"3:2=1",  "4:2=3",  "6:3=2",  "9:2=1",  "13:2=2",  "20:2=4", "24:2=1", "51:2=2", "52:2=3",
                           "58:3=1", "59:3=1", "63:2=5", "64:2=5", "69:2=20", "40:2=7", "46:2=1", "49:2=3"}
            << 4 << 2 << 0LL
            << QStringList{"1:2=11",  "2:2=3",  "3:2=3",  "4:2=3",  "8:2=1",   "9:2=1",  "11:2=6", "12:2=2", "13:2=2",
                           "17:2=4",  "19:2=4", "20:2=4", "22:2=1", "24:2=1",  "1:3=2",  "2:3=2",  "5:3=2",  "6:3=2",
                           "37:2=11", "39:2=7", "40:2=7", "45:2=4", "46:2=1",  "48:2=3", "49:2=3", "50:2=5", "51:2=2",
                           "52:2=3",  "57:3=2", "58:3=1", "59:3=1", "62:2=20", "63:2=5", "64:2=5", "69:2=20"}
            << none;

        // Chapter 8 (page 17): the stock at the end of each group, negative ones reported.
        QTest::newRow("8 nine groups") << 17 << QStringList{"1:2=10", "2:2=2",  "5:2=3", "10:2=1", "13:2=2", "18:2=5",
                                                            "72:2=1", "78:2=1", "1:3=4", "8:3=6",  "63:3=1", "66:3=1"}
                                       << 2 << 2 << 0LL
                                       << QStringList{"1:2=10",  "2:2=2",  "5:2=3",  "9:2=9",  "10:2=1", "13:2=2",
                                                      "17:2=-1", "18:2=5", "26:2=5", "72:2=1", "78:2=1", "1:3=4",
                                                      "8:3=6",   "9:3=-2", "63:3=1", "66:3=1", "71:3=2"}
                                       << QStringList{"Valoare anormala la Randul 17 !!",
                                                      "Valoare anormala la Randul 9 !!"};

        // Chapter 10a (page 19): herbicides raised to wheat + maize; incomplete lines reported.
        QTest::newRow("10a") << 19 << QStringList{"1:2=1.00", "1:3=5.000", "3:2=2.50", "6:2=1.00", "6:3=1.000",
                                                  "7:2=1.50", "7:3=1.000", "8:2=0.50", "8:3=2.000"}
                             << 3 << 2 << 0LL
                             << QStringList{"1:2=1.00", "1:3=5.000", "3:2=2.50", "6:2=2.00", "6:3=3.000",
                                            "7:2=1.50", "7:3=1.000", "8:2=0.50", "8:3=2.000"}
                             << QStringList{"La linia 3 lipseste Suprafata sau cantitatea!"};

        // Chapter 10b (page 20): the edited row's total of its kind, then the row totals.
        QTest::newRow("10b quantity typed")
            << 20 << QStringList{"3:4=1.00", "3:5=10.000", "3:7=2.000", "16:9=1.500"} << 3 << 5 << 0LL
            << QStringList{"1:3=12.000", "1:4=1.00",   "1:5=10.000", "1:7=2.000",  "1:9=1.500",
                           "2:3=12.000", "2:4=1.00",   "2:5=10.000", "2:7=2.000",  "3:3=12.000",
                           "3:4=1.00",   "3:5=10.000", "3:7=2.000",  "15:9=1.500", "16:9=1.500"}
            << none;
        QTest::newRow("10b area typed") << 20 << QStringList{"3:4=1.00", "3:8=0.25", "3:5=10.000"} << 3 << 8 << 0LL
                                        << QStringList{"1:2=1.25", "1:4=1.00", "1:5=10.000", "1:8=0.25",
                                                       "2:2=1.25", "2:4=1.00", "2:5=10.000", "2:8=0.25",
                                                       "3:2=1.25", "3:4=1.00", "3:5=10.000", "3:8=0.25"}
                                        << none;

        // Chapters 9 and 11 compute nothing.
        QTest::newRow("9") << 18 << QStringList{"1:2=3"} << 1 << 2 << 0LL << QStringList{"1:2=3"} << none;
    }

    void saveComputesTheChapter() {
        QFETCH(int, chapter);
        QFETCH(QStringList, cells);
        QFETCH(int, editedCode);
        QFETCH(int, editedColumn);
        QFETCH(qint64, loc9);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        ChapterGridModel grid(*ChapterLayout::forChapter(chapter));
        fill(grid, cells);
        const QStringList shown = ChapterComputations::apply(grid, editedCode - 1, editedColumn, loc9);
        QCOMPARE(sorted(valuesOf(grid)), sorted(expected));
        QCOMPARE(shown, warnings);
    }

    // The long chain of arable crops: every subtotal, the seeds' total of totals, and the grand
    // totals, with the cucumbers raised to their gherkins before the vegetables are added.
    void arableChain() {
        ChapterGridModel g(*ChapterLayout::forChapter(8));
        // 1 ha on every entered row, 57 (gherkins) 3 ha above 56 (cucumbers, 1 ha).
        for (int k = 1; k <= 166; ++k) {
            if (!g.layout().rows.at(k - 1).computed)
                g.setCell(k - 1, 2, QStringLiteral("1"));
        }
        g.setCell(56, 2, QStringLiteral("3"));
        ChapterComputations::apply(g, 56, 2);
        const auto ha = [&](int k) { return g.cell(k - 1, 2).toInt(); };
        QCOMPARE(ha(56), 3);
        QCOMPARE(ha(1), 16);
        QCOMPARE(ha(18), 3);
        QCOMPARE(ha(22), 4);
        QCOMPARE(ha(27), 2);
        QCOMPARE(ha(30), 6);
        QCOMPARE(ha(37), 2);
        QCOMPARE(ha(40), 4);
        QCOMPARE(ha(45), 31); // 46 .. 75 without 57: 29 rows of 1 ha, 56 counting 3
        QCOMPARE(ha(76), 5);
        QCOMPARE(ha(83), 16);
        QCOMPARE(ha(100), 3);
        QCOMPARE(ha(104), 3);
        QCOMPARE(ha(108), 2);
        QCOMPARE(ha(111), 6);
        QCOMPARE(ha(118), 2);
        QCOMPARE(ha(121), 4);
        QCOMPARE(ha(126), 14);
        QCOMPARE(ha(141), 3);
        QCOMPARE(ha(82), 16 + 3 + 3 + 2 + 6 + 2 + 4 + 14 + 3);
        QCOMPARE(ha(150), 16 + 3 + 4 + 2 + 6 + 2 + 4 + 31 + 5 + 53 + 5);
        QCOMPARE(ha(153), ha(150) + 2);
        QCOMPARE(ha(154), 1);
        QCOMPARE(ha(155), 8);
        QCOMPARE(ha(164), 2);
    }
};

VELMORA_TEST(ChapterComputationsTest)
#include "ChapterComputationsTest.moc"
