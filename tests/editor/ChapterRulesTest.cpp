#include "editor/ChapterRules.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "tests/TestRegistry.h"
#include "tests/editor/ChapterFixture.h"

#include <QTest>

namespace {

// Cells written as "code:COLUMN=text" (an area's ares as "COLUMN.ari"), as the grid shows them,
// read into the chapter's values.
ChapterValues valuesOf(const ChapterLayout& l, const QStringList& cells) {
    ChapterGridModel g(l);
    for (const QString& c : cells) {
        const int colon = c.indexOf(QLatin1Char(':'));
        const int eq = c.indexOf(QLatin1Char('='));
        QString column = c.mid(colon + 1, eq - colon - 1);
        const bool ari = column.endsWith(QLatin1String(".ari"));
        if (ari)
            column.chop(4);
        const int at = l.valueColumn(column);
        const int row = l.rowOf(c.left(colon));
        if (at < 0 || row < 0)
            qFatal("no cell %s in chapter %s", qPrintable(c), qPrintable(l.name));
        g.setCell(row, at + (ari ? 1 : 0), c.mid(eq + 1));
    }
    return GridCells::valuesOf(g, 2012);
}

// Every non-zero number as "code:COLUMN=stored".
QStringList numbersOf(const ChapterValues& v) {
    QStringList out;
    for (const GridRow& r : v.layout().rows) {
        for (const QString& c : v.columnNames()) {
            if (v.number(r.code, c) != 0)
                out << QStringLiteral("%1:%2=%3").arg(r.code, c).arg(v.number(r.code, c));
        }
    }
    return out;
}

} // namespace

class ChapterRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Each case: the chapter as loaded and typed, the cell accepted last, and every non-empty value
    // afterwards with the warnings in order.
    void saveComputesTheChapter_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("editedRow");
        QTest::addColumn<QString>("editedColumn");
        QTest::addColumn<qint64>("loc9");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;

        // Chapter 2a: the areas TOT, LOC, ALTE, INTRA, EXTRA.
        const QStringList row1Totals{"01:TOT=1",   "01:LOC=1", "01:EXTRA=1", "10:TOT=1",  "10:LOC=1",
                                     "10:EXTRA=1", "18:TOT=1", "18:LOC=1",   "18:EXTRA=1"};
        QTest::newRow("2a locality typed goes to extravilan") << "2a" << QStringList{"01:LOC=1"} << "01"
                                                              << "LOC" << 0LL << row1Totals << none;
        QTest::newRow("2a garden locality goes to intravilan")
            << "2a" << QStringList{"09:LOC.ari=10.00"} << "09"
            << "LOC" << 0LL << QStringList{"09:TOT.ari=10.00", "09:LOC.ari=10.00", "09:INTRA.ari=10.00",
                                           "10:TOT.ari=10.00", "10:LOC.ari=10.00", "10:INTRA.ari=10.00",
                                           "18:TOT.ari=10.00", "18:LOC.ari=10.00", "18:INTRA.ari=10.00"}
            << none;
        QTest::newRow("2a locality below intravilan")
            << "2a" << QStringList{"01:LOC=1", "01:INTRA=2", "01:EXTRA=3"} << "01"
            << "LOC" << 0LL << QStringList{"01:TOT=1",   "01:LOC=1", "01:INTRA=1", "10:TOT=1",  "10:LOC=1",
                                           "10:INTRA=1", "18:TOT=1", "18:LOC=1",   "18:INTRA=1"}
            << none;
        QTest::newRow("2a locality above intravilan keeps it")
            << "2a" << QStringList{"01:LOC=5", "01:INTRA=2", "01:EXTRA=1"} << "01"
            << "LOC" << 0LL
            << QStringList{"01:TOT=5",   "01:LOC=5",   "01:INTRA=2", "01:EXTRA=3", "10:TOT=5",   "10:LOC=5",
                           "10:INTRA=2", "10:EXTRA=3", "18:TOT=5",   "18:LOC=5",   "18:INTRA=2", "18:EXTRA=3"}
            << none;
        QTest::newRow("2a intravilan above locality")
            << "2a" << QStringList{"01:LOC=2", "01:INTRA=3", "01:EXTRA=1"} << "01"
            << "INTRA" << 0LL << QStringList{"01:TOT=2",   "01:LOC=2", "01:INTRA=2", "10:TOT=2",  "10:LOC=2",
                                             "10:INTRA=2", "18:TOT=2", "18:LOC=2",   "18:INTRA=2"}
            << none;
        QTest::newRow("2a intravilan below locality")
            << "2a" << QStringList{"01:LOC=2", "01:INTRA.ari=50.00"} << "01"
            << "INTRA" << 0LL
            << QStringList{"01:TOT=2", "01:LOC=2", "01:INTRA.ari=50.00", "01:EXTRA=1", "01:EXTRA.ari=50.00",
                           "10:TOT=2", "10:LOC=2", "10:INTRA.ari=50.00", "10:EXTRA=1", "10:EXTRA.ari=50.00",
                           "18:TOT=2", "18:LOC=2", "18:INTRA.ari=50.00", "18:EXTRA=1", "18:EXTRA.ari=50.00"}
            << none;
        QTest::newRow("2a extravilan below locality")
            << "2a" << QStringList{"02:LOC=3", "02:EXTRA=1"} << "02"
            << "EXTRA" << 0LL
            << QStringList{"02:TOT=3",   "02:LOC=3",   "02:INTRA=2", "02:EXTRA=1", "10:TOT=3",   "10:LOC=3",
                           "10:INTRA=2", "10:EXTRA=1", "18:TOT=3",   "18:LOC=3",   "18:INTRA=2", "18:EXTRA=1"}
            << none;
        QTest::newRow("2a extravilan above locality")
            << "2a" << QStringList{"02:LOC=3", "02:INTRA=3", "02:EXTRA=4"} << "02"
            << "EXTRA" << 0LL << QStringList{"02:TOT=3",   "02:LOC=3", "02:EXTRA=3", "10:TOT=3",  "10:LOC=3",
                                             "10:EXTRA=3", "18:TOT=3", "18:LOC=3",   "18:EXTRA=3"}
            << none;
        // Buildings had 1 ha intravilan and 5 ha extravilan; the locality drops to 3 ha: intravilan
        // cannot give up 3 ha, so it empties and extravilan keeps the rest.
        QTest::newRow("2a buildings locality below extravilan")
            << "2a" << QStringList{"14:LOC=3", "14:INTRA=1", "14:EXTRA=5"} << "14"
            << "LOC" << 0LL << QStringList{"14:TOT=3",   "14:LOC=3", "14:EXTRA=3", "17:TOT=3",  "17:LOC=3",
                                           "17:EXTRA=3", "18:TOT=3", "18:LOC=3",   "18:EXTRA=3"}
            << none;
        QTest::newRow("2a buildings locality grows into intravilan")
            << "2a" << QStringList{"14:LOC=8", "14:INTRA=1", "14:EXTRA=5"} << "14"
            << "LOC" << 0LL
            << QStringList{"14:TOT=8",   "14:LOC=8",   "14:INTRA=3", "14:EXTRA=5", "17:TOT=8",   "17:LOC=8",
                           "17:INTRA=3", "17:EXTRA=5", "18:TOT=8",   "18:LOC=8",   "18:INTRA=3", "18:EXTRA=5"}
            << none;
        QTest::newRow("2a other localities keep the split")
            << "2a" << QStringList{"03:LOC=2", "03:ALTE=4", "03:INTRA=2"} << "03"
            << "ALTE" << 0LL
            << QStringList{"03:TOT=6",  "03:LOC=2",   "03:ALTE=4", "03:INTRA=2", "10:TOT=6",  "10:LOC=2",
                           "10:ALTE=4", "10:INTRA=2", "18:TOT=6",  "18:LOC=2",   "18:ALTE=4", "18:INTRA=2"}
            << none;
        // Vines in fruit (05) typed above the vineyards (04): 04 takes 05 + 06 but keeps its ALTE.
        QTest::newRow("2a vines raise vineyards")
            << "2a" << QStringList{"04:TOT=1", "04:LOC=1", "04:ALTE=7", "04:EXTRA=1",
                                   "05:LOC=2", "06:TOT=1", "06:LOC=1",  "06:INTRA=1"}
            << "05"
            << "LOC" << 0LL
            << QStringList{"04:TOT=3",  "04:LOC=3",   "04:ALTE=7",  "04:INTRA=1", "04:EXTRA=2", "05:TOT=2",
                           "05:LOC=2",  "05:EXTRA=2", "06:TOT=1",   "06:LOC=1",   "06:INTRA=1", "10:TOT=3",
                           "10:LOC=3",  "10:ALTE=7",  "10:INTRA=1", "10:EXTRA=2", "18:TOT=3",   "18:LOC=3",
                           "18:ALTE=7", "18:INTRA=1", "18:EXTRA=2"}
            << none;
        QTest::newRow("2a orchards and forests raised")
            << "2a" << QStringList{"08:TOT=2", "08:LOC=2", "08:EXTRA=2", "12:LOC=3", "12:ALTE=1", "12:INTRA=3"} << "12"
            << "ALTE" << 0LL
            << QStringList{"07:TOT=2",   "07:LOC=2", "07:EXTRA=2", "08:TOT=2",   "08:LOC=2",  "08:EXTRA=2",
                           "11:TOT=4",   "11:LOC=3", "11:INTRA=3", "12:TOT=4",   "12:LOC=3",  "12:ALTE=1",
                           "12:INTRA=3", "10:TOT=2", "10:LOC=2",   "10:EXTRA=2", "17:TOT=4",  "17:LOC=3",
                           "17:INTRA=3", "18:TOT=6", "18:LOC=5",   "18:INTRA=3", "18:EXTRA=2"}
            << none;

        // Chapter 2c: the older forest may not exceed the total.
        QTest::newRow("2c total follows older forest")
            << "2c" << QStringList{"03:TOTAL=1", "03:S=2", "03:S.ari=5.00", "04:S=9"} << "03"
            << "S" << 0LL << QStringList{"03:TOTAL=2", "03:TOTAL.ari=5.00", "03:S=2", "03:S.ari=5.00", "04:S=9"}
            << none;

        // Chapter 3.
        QTest::newRow("3 totals") << "3" << QStringList{"01:S=5", "03:S=2", "08:S.ari=50.00", "10:S=1", "15:S=1"}
                                  << "03"
                                  << "S" << 0LL
                                  << QStringList{"01:S=5", "02:S=2", "02:S.ari=50.00", "03:S=2", "08:S.ari=50.00",
                                                 "09:S=2", "10:S=1", "15:S=1",         "17:S=5", "17:S.ari=50.00"}
                                  << none;
        QTest::newRow("3 more given than held")
            << "3" << QStringList{"01:S=1", "11:S=2", "12:S.ari=50.00"} << "11"
            << "S" << 0LL << QStringList{"01:S=1",         "09:S=2",  "09:S.ari=50.00", "11:S=2",
                                         "12:S.ari=50.00", "17:S=-1", "17:S.ari=-50.00"}
            << QStringList{"Randul 17 este incorect!!"};

        // Chapter 4b: gherkins raise cucumbers; row 01 leaves the gherkins out.
        QTest::newRow("4b") << "4b" << QStringList{"02:S=10", "08:S=5", "09:S=7.5", "14:S=100"} << "09"
                            << "S" << 0LL << QStringList{"01:S=17.50", "02:S=10", "08:S=7.50", "09:S=7.5", "14:S=100"}
                            << none;

        // Chapter 4c: family gardens, at most 1500 square metres; chapter 2a row 09 LOC.
        QTest::newRow("4c agrees with 2a")
            << "4c" << QStringList{"02:S=100", "06:S=50", "07:S=20"} << "02"
            << "S" << 150LL << QStringList{"01:S=150.00", "02:S=100", "06:S=50", "07:S=20"} << none;
        QTest::newRow("4c differs from 2a")
            << "4c" << QStringList{"02:S=100"} << "02"
            << "S" << 120LL << QStringList{"01:S=100.00", "02:S=100"}
            << QStringList{"Suprafata totala difera de cea de la Cap.2a), cod 9 = 120 mp!"};
        QTest::newRow("4c typed value over the limit")
            << "4c" << QStringList{"02:S=1000", "05:S=600"} << "05"
            << "S" << 1500LL << QStringList{"01:S=1500.00", "02:S=1000", "05:S=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        QTest::newRow("4c over the limit and differs")
            << "4c" << QStringList{"02:S=1000", "05:S=600"} << "05"
            << "S" << 0LL << QStringList{"01:S=1500.00", "02:S=1000", "05:S=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!",
                           "Suprafata totala difera de cea de la Cap.2a), cod 9 = 0 mp!"};
        // Already 1800 stored before 20 were typed: the typed cell empties, nothing goes negative
        // and row 01 shows what the rows hold.
        QTest::newRow("4c excess older than the edit")
            << "4c" << QStringList{"02:S=1800", "03:S=20"} << "03"
            << "S" << 1800LL << QStringList{"01:S=1800.00", "02:S=1800"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        // Gherkins typed above the cucumbers: row 06 takes them, and gives back the excess.
        QTest::newRow("4c gherkins over the limit")
            << "4c" << QStringList{"02:S=1000", "06:S=100", "07:S=800"} << "07"
            << "S" << 1500LL << QStringList{"01:S=1500.00", "02:S=1000", "06:S=500.00", "07:S=500.00"}
            << QStringList{"Totalul gradinii familiale poate fi maxim 1500 mp!"};
        QTest::newRow("4c gherkins raise cucumbers before the total")
            << "4c" << QStringList{"06:S=10", "07:S=30"} << "07"
            << "S" << 30LL << QStringList{"01:S=30.00", "06:S=30.00", "07:S=30"} << none;

        // Chapters 5 and 6: totals per column.
        QTest::newRow("5a both columns") << "5a"
                                         << QStringList{"03:R=2", "07:R=3", "09:T=4", "13:R=1", "22:T=5", "23:R=9"}
                                         << "03"
                                         << "R" << 0LL << QStringList{"01:R=6", "01:T=9", "02:R=5", "03:R=2", "07:R=3",
                                                                      "08:T=4", "09:T=4", "13:R=1", "22:T=5", "23:R=9"}
                                         << none;
        QTest::newRow("5b area and count")
            << "5b" << QStringList{"03:S.ari=50.00", "04:S.ari=60.00", "03:N=10", "26:S=1", "27:S=5"} << "03"
            << "N" << 0LL
            << QStringList{"01:S=2",         "01:S.ari=10.00", "01:N=10",        "02:S=1", "02:S.ari=10.00", "02:N=10",
                           "03:S.ari=50.00", "03:N=10",        "04:S.ari=60.00", "26:S=1", "27:S=5"}
            << none;
        QTest::newRow("5c") << "5c" << QStringList{"02:S=1", "03:S.ari=5.00", "04:S=7"} << "02"
                            << "S" << 0LL << QStringList{"01:S=1", "01:S.ari=5.00", "02:S=1", "03:S.ari=5.00", "04:S=7"}
                            << none;
        QTest::newRow("5d") << "5d" << QStringList{"02:S=1", "05:S=2", "06:S=7"} << "02"
                            << "S" << 0LL << QStringList{"01:S=3", "02:S=1", "05:S=2", "06:S=7"} << none;
        QTest::newRow("6") << "6" << QStringList{"02:S=1", "19:S=2", "20:S=4", "21:S=3", "24:S.ari=1.00"} << "02"
                           << "S" << 0LL << QStringList{"01:S=3", "02:S=1",        "19:S=2", "20:S=4",
                                                        "21:S=3", "24:S.ari=1.00", "25:S=6", "25:S.ari=1.00"}
                           << none;

        // Chapter 7: sub-rows raise their parents, then the totals.
        QTest::newRow("7 raises and sums")
            << "7" << QStringList{"03:SEMI=1", "04:SEMI=3",  "06:SEMII=2", "09:SEMI=1",  "13:SEMI=2",  "20:SEMI=4",
                                  "24:SEMI=1", "51:SEMI=2",  "52:SEMI=3",  "58:SEMII=1", "59:SEMII=1", "63:SEMI=5",
                                  "64:SEMI=5", "69:SEMI=20", "40:SEMI=7",  "46:SEMI=1",  "49:SEMI=3"}
            << "04"
            << "SEMI" << 0LL
            << QStringList{"01:SEMI=11", "02:SEMI=3",  "03:SEMI=3",  "04:SEMI=3",  "08:SEMI=1",  "09:SEMI=1",
                           "11:SEMI=6",  "12:SEMI=2",  "13:SEMI=2",  "17:SEMI=4",  "19:SEMI=4",  "20:SEMI=4",
                           "22:SEMI=1",  "24:SEMI=1",  "01:SEMII=2", "02:SEMII=2", "05:SEMII=2", "06:SEMII=2",
                           "37:SEMI=11", "39:SEMI=7",  "40:SEMI=7",  "45:SEMI=4",  "46:SEMI=1",  "48:SEMI=3",
                           "49:SEMI=3",  "50:SEMI=5",  "51:SEMI=2",  "52:SEMI=3",  "57:SEMII=2", "58:SEMII=1",
                           "59:SEMII=1", "62:SEMI=20", "63:SEMI=5",  "64:SEMI=5",  "69:SEMI=20"}
            << none;

        // Chapter 8: the stock at the end of each group, negative ones reported.
        QTest::newRow("8 nine groups")
            << "8" << QStringList{"01:SEMI=10", "02:SEMI=2", "05:SEMI=3",  "10:SEMI=1",  "13:SEMI=2",  "18:SEMI=5",
                                  "72:SEMI=1",  "78:SEMI=1", "01:SEMII=4", "08:SEMII=6", "63:SEMII=1", "66:SEMII=1"}
            << "02"
            << "SEMI" << 0LL
            << QStringList{"01:SEMI=10", "02:SEMI=2",   "05:SEMI=3",  "09:SEMI=9",  "10:SEMI=1", "13:SEMI=2",
                           "17:SEMI=-1", "18:SEMI=5",   "26:SEMI=5",  "72:SEMI=1",  "78:SEMI=1", "01:SEMII=4",
                           "08:SEMII=6", "09:SEMII=-2", "63:SEMII=1", "66:SEMII=1", "71:SEMII=2"}
            << QStringList{"Valoare anormala la Randul 17 !!", "Valoare anormala la Randul 9 !!"};

        // Chapter 10a: herbicides raised to wheat + maize; incomplete lines reported.
        QTest::newRow("10a") << "10a" << QStringList{"01:S=1.00", "01:C=5.000", "03:S=2.50", "06:S=1.00", "06:C=1.000",
                                                     "07:S=1.50", "07:C=1.000", "08:S=0.50", "08:C=2.000"}
                             << "03"
                             << "S" << 0LL
                             << QStringList{"01:S=1.00", "01:C=5.000", "03:S=2.50", "06:S=2.00", "06:C=3.000",
                                            "07:S=1.50", "07:C=1.000", "08:S=0.50", "08:C=2.000"}
                             << QStringList{"La linia 3 lipseste Suprafata sau cantitatea!"};

        // Chapter 10b: the edited row's total of its kind, then the row totals.
        QTest::newRow("10b quantity typed")
            << "10b" << QStringList{"03:AZS=1.00", "03:AZC=10.000", "03:FOC=2.000", "16:POC=1.500"} << "03"
            << "AZC" << 0LL
            << QStringList{"01:TC=12.000", "01:AZS=1.00",   "01:AZC=10.000", "01:FOC=2.000", "01:POC=1.500",
                           "02:TC=12.000", "02:AZS=1.00",   "02:AZC=10.000", "02:FOC=2.000", "03:TC=12.000",
                           "03:AZS=1.00",  "03:AZC=10.000", "03:FOC=2.000",  "15:POC=1.500", "16:POC=1.500"}
            << none;
        QTest::newRow("10b area typed") << "10b" << QStringList{"03:AZS=1.00", "03:POS=0.25", "03:AZC=10.000"} << "03"
                                        << "POS" << 0LL
                                        << QStringList{"01:TS=1.25", "01:AZS=1.00", "01:AZC=10.000", "01:POS=0.25",
                                                       "02:TS=1.25", "02:AZS=1.00", "02:AZC=10.000", "02:POS=0.25",
                                                       "03:TS=1.25", "03:AZS=1.00", "03:AZC=10.000", "03:POS=0.25"}
                                        << none;

        // Chapters 9 and 11 compute nothing.
        QTest::newRow("9") << "9" << QStringList{"01:N=3"} << "01"
                           << "N" << 0LL << QStringList{"01:N=3"} << none;
    }

    void saveComputesTheChapter() {
        QFETCH(QString, chapter);
        QFETCH(QStringList, cells);
        QFETCH(QString, editedRow);
        QFETCH(QString, editedColumn);
        QFETCH(qint64, loc9);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        ChapterValues values = valuesOf(l, cells);
        const ChapterEdit edited = ChapterEdit::at(l, editedRow, editedColumn);
        QVERIFY(edited.row >= 0);
        const QStringList shown = ChapterRules::apply(values, edited, {{ChapterCell{"2a", "09", "LOC"}.key(), loc9}});
        QCOMPARE(numbersOf(values), numbersOf(valuesOf(l, expected)));
        QCOMPARE(shown, warnings);
    }

    // Typed cells, one after the other: the values the clerk types into the grid and saves are
    // the values the rules compute on the chapter's values alone, for every chapter.
    void typingAndRulesStoreTheSame_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("2a") << "2a" << QStringList{"01:LOC=3", "05:ALTE=2", "08:INTRA=1", "14:LOC=4"};
        QTest::newRow("2c") << "2c" << QStringList{"02:PROPRIET=Ion", "02:TOTAL=1", "02:S=4"};
        QTest::newRow("3") << "3" << QStringList{"04:S=2", "11:S=7"};
        QTest::newRow("4a") << "4a" << QStringList{"02:S=1", "57:S=3"};
        QTest::newRow("4b") << "4b" << QStringList{"09:S=12.5", "03:S=4"};
        QTest::newRow("4c") << "4c" << QStringList{"07:S=300", "03:S=1400"};
        QTest::newRow("5a") << "5a" << QStringList{"03:R=4", "22:T=2"};
        QTest::newRow("5b") << "5b" << QStringList{"03:S=2", "04:N=30"};
        QTest::newRow("5c") << "5c" << QStringList{"02:S=1"};
        QTest::newRow("5d") << "5d" << QStringList{"03:S=2"};
        QTest::newRow("6") << "6" << QStringList{"21:S=1", "02:S=3"};
        QTest::newRow("7") << "7" << QStringList{"04:SEMI=5", "63:SEMII=2"};
        QTest::newRow("8") << "8" << QStringList{"05:SEMI=99", "72:SEMII=1"};
        QTest::newRow("9") << "9" << QStringList{"01:N=3"};
        QTest::newRow("10a") << "10a" << QStringList{"07:S=1.5", "03:C=2.250"};
        QTest::newRow("10b") << "10b" << QStringList{"03:AZC=10.5", "16:POS=1.25"};
        QTest::newRow("11") << "11" << QStringList{"01:S=120.5", "02:S=2", "03:S=1990", "01:DET=casa"};
    }
    void typingAndRulesStoreTheSame() {
        QFETCH(QString, chapter);
        QFETCH(QStringList, typed);
        const int year = 2012;
        ChapterFixture f;
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        const qint64 byGrid = f.places.at(0).idid, byValues = f.places.at(1).idid;
        // The same made-up chapter for both positions, and chapter 2a for the checks against it.
        for (qint64 idid : {byGrid, byValues}) {
            f.fill(l, idid, year, 7);
            f.fill(ChapterFixture::layout("2a"), idid, year, 8);
        }

        ChapterGridModel grid(l);
        ChapterLoad::LoadChapter(*f.db, grid, byGrid, year);
        ChapterValues values = ChapterStore::load(*f.db, byValues, year, l);
        ChapterContext context;
        for (const ChapterCell& cell : l.comparedCells())
            context.insert(cell.key(), ChapterStore::load(*f.db, byValues, year, ChapterFixture::layout(cell.chapter))
                                           .number(cell.row, cell.column));
        for (const QString& t : typed) {
            const int colon = t.indexOf(QLatin1Char(':'));
            const int eq = t.indexOf(QLatin1Char('='));
            const int row = l.rowOf(t.left(colon));
            const int column = l.valueColumn(t.mid(colon + 1, eq - colon - 1));
            const QString text = t.mid(eq + 1);
            QVERIFY2(grid.setData(grid.index(row, column), text), qPrintable(t));
            ChapterSave::SalvareGrila(*f.db, grid, byGrid, year, row, column, QStringLiteral("test"));

            const CellKind kind = l.kindAt(column, row);
            if (kind == CellKind::Text)
                values.setTextAt(row, column, text);
            else if (kind == CellKind::AreaHa)
                values.setNumberAt(row, column, text.toLongLong() * 10000 + values.numberAt(row, column) % 10000);
            else
                values.setNumberAt(row, column, GridCells::storedOf(kind, text));
            ChapterRules::apply(values, {row, column}, context);
        }
        ChapterStore::save(*f.db, byValues, values);
        QCOMPARE(numbersOf(ChapterStore::load(*f.db, byGrid, year, l)),
                 numbersOf(ChapterStore::load(*f.db, byValues, year, l)));
        QVERIFY(ChapterStore::load(*f.db, byGrid, year, l) == ChapterStore::load(*f.db, byValues, year, l));
    }

    // Stored rows retyped once more change no further: a parent retyped before its sub-row is
    // not left raised to the sub-row's old total, so a row the check fixed passes the next check.
    void retypedRowsAreStable_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("woods above their total") << "2a" << QStringList{"11:TOT=2", "11:LOC=2", "12:TOT=5", "12:LOC=1"};
        QTest::newRow("orchards and vines")
            << "2a" << QStringList{"04:TOT=1", "04:LOC=1", "05:TOT=3", "05:LOC=2", "06:TOT=4", "06:ALTE=1"};
        QTest::newRow("pastures") << "2a" << QStringList{"07:LOC=1", "08:TOT=6", "08:LOC=2", "08:ALTE=1"};
    }
    void retypedRowsAreStable() {
        QFETCH(QString, chapter);
        QFETCH(QStringList, cells);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        ChapterValues v = valuesOf(l, cells);
        ChapterRules::retypeRows(v);
        const QStringList once = numbersOf(v);
        ChapterRules::retypeRows(v);
        QCOMPARE(numbersOf(v), once);
    }

    // The long chain of arable crops: every subtotal, the seeds' total of totals, and the grand
    // totals, with the cucumbers raised to their gherkins before the vegetables are added.
    void arableChain() {
        const ChapterLayout& l = ChapterFixture::layout("4a");
        ChapterValues v(l, 2012);
        // 1 ha on every entered row, 57 (gherkins) 3 ha above 56 (cucumbers, 1 ha).
        for (const GridRow& r : l.rows) {
            if (!r.computed)
                v.setNumber(r.code, "S", 10000);
        }
        v.setNumber("57", "S", 30000);
        ChapterRules::apply(v, ChapterEdit::at(l, "57", "S"));
        const auto ha = [&](int k) { return v.number(ChapterLayout::codeOf(k), "S") / 10000; };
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

VELMORA_TEST(ChapterRulesTest)
#include "ChapterRulesTest.moc"
