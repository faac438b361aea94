#include "editor/ChapterLayout.h"
#include "register/RegisterPeriod.h"
#include "store/Schema.h"
#include "tests/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<int>)

class ChapterLayoutTest : public QObject {
    Q_OBJECT

    static QList<int> computedCodes(const ChapterLayout& l) {
        QList<int> codes;
        for (const GridRow& r : l.rows) {
            if (r.computed)
                codes << r.code.toInt();
        }
        return codes;
    }

private slots:
    void everyGridHasItsFormShape_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QList<int>>("computed");
        QTest::newRow("2a") << 4 << "Cap2aS"
                            << "CAP2A" << 18 << 12 << 3 << QList<int>{10, 17, 18};
        QTest::newRow("2c") << 6 << "Cap2cS"
                            << "CAP2C" << 20 << 8 << 3 << QList<int>{};
        QTest::newRow("3") << 7 << "Cap3S"
                           << "CAP3" << 17 << 4 << 2 << QList<int>{1, 2, 9, 17};
        QTest::newRow("4a") << 8 << "Cap4aS"
                            << "CAP4A" << 166 << 4 << 2
                            << QList<int>{1,   18,  22,  27,  30,  37,  40,  45,  76,  82,  83, 100,
                                          104, 108, 111, 118, 121, 126, 141, 150, 153, 155, 164};
        QTest::newRow("4b") << 9 << "Cap4bS"
                            << "CAP4B" << 15 << 3 << 2 << QList<int>{1};
        QTest::newRow("4c") << 10 << "Cap4cS"
                            << "CAP4C" << 17 << 3 << 2 << QList<int>{1};
        QTest::newRow("5a") << 11 << "Cap5aS"
                            << "CAP5A" << 23 << 4 << 2 << QList<int>{1, 2, 8};
        QTest::newRow("5b") << 12 << "Cap5bS"
                            << "CAP5B" << 27 << 5 << 2 << QList<int>{1, 2, 8};
        QTest::newRow("5c") << 13 << "Cap5cS"
                            << "CAP5C" << 5 << 4 << 2 << QList<int>{1};
        QTest::newRow("5d") << 14 << "Cap5dS"
                            << "CAP5D" << 13 << 4 << 2 << QList<int>{1};
        QTest::newRow("6") << 15 << "Cap6S"
                           << "CAP6" << 25 << 4 << 2 << QList<int>{1, 25};
        QTest::newRow("7") << 16 << "Cap7S"
                           << "CAP7" << 72 << 4 << 2 << QList<int>{1, 2, 8, 11, 12, 17, 19, 22, 26, 32, 37, 41, 45};
        QTest::newRow("8") << 17 << "Cap8S"
                           << "CAP8" << 79 << 4 << 2 << QList<int>{9, 17, 26, 35, 44, 53, 62, 71, 79};
        QTest::newRow("9") << 18 << "Cap9S"
                           << "CAP9" << 61 << 3 << 2 << QList<int>{};
        QTest::newRow("10a") << 19 << "Cap10aS"
                             << "CAP10A" << 8 << 4 << 2 << QList<int>{};
        QTest::newRow("10b") << 20 << "Cap10bS"
                             << "CAP10B" << 20 << 10 << 4 << QList<int>{1, 2, 15};
        QTest::newRow("11") << 21 << "Cap11S"
                            << "CAP11" << 19 << 5 << 2 << QList<int>{};
    }
    void everyGridHasItsFormShape() {
        QFETCH(int, chapter);
        const ChapterLayout* l = ChapterLayout::forChapter(chapter);
        QVERIFY(l);
        QTEST(l->grid, "grid");
        QTEST(l->table, "table");
        QTEST(static_cast<int>(l->rows.size()), "rows");
        QTEST(static_cast<int>(l->columns.size()), "columns");
        QTEST(l->headerLevels, "levels");
        QTEST(computedCodes(*l), "computed");
        for (const GridColumn& c : l->columns)
            QVERIFY2(c.title.count('|') < l->headerLevels, qPrintable(c.title));
    }

    void seventeenGridsAndNoOther() {
        QCOMPARE(ChapterLayout::all().size(), 17);
        for (int n : {1, 2, 3, 5, 22, 23})
            QVERIFY(!ChapterLayout::forChapter(n));
    }

    // Every value cell names a column of its table, and row k lives in the columns numbered k.
    void everyValueCellMapsToItsTableColumn() {
        for (const ChapterLayout& l : ChapterLayout::all()) {
            const Table* t = Schema::find(l.table);
            QVERIFY2(t, qPrintable(l.table));
            for (int year : RegisterPeriod::years()) {
                for (int c = 0; c < l.columns.size(); ++c) {
                    for (int r = 0; r < l.rows.size(); ++r) {
                        QCOMPARE(l.rows.at(r).code, ChapterLayout::codeOf(r + 1));
                        const QString field = l.fieldAt(c, r, year);
                        if (!l.isValueColumn(c)) {
                            QVERIFY(field.isEmpty());
                            continue;
                        }
                        QVERIFY2(t->hasColumn(field), qPrintable(l.name + " " + field));
                        if (l.columns.at(c).mode == FieldMode::Numbered)
                            QVERIFY2(field.endsWith(QString::number(r + 1)) &&
                                         !field.at(field.size() - QString::number(r + 1).size() - 1).isDigit(),
                                     qPrintable(field));
                    }
                }
            }
        }
    }

    void labelsAreThePrintedOnes_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("2a 05") << 4 << 5 << "     din care: vii pe rod";
        QTest::newRow("2a 18") << 4 << 18 << "SUPRAFATA TOTALA cod (10+17)";
        QTest::newRow("3 03") << 7 << 3 << "                - in arenda";
        QTest::newRow("4a 57") << 8 << 57 << "          din care: cornison";
        QTest::newRow("4a 166") << 8 << 166 << "    - alte culturi modificate genetic";
        QTest::newRow("5b 26") << 12 << 26 << "Liivezi in declin";
        QTest::newRow("7 72") << 16 << 72 << "Familii de albine";
        QTest::newRow("8 71") << 17 << 71
                              << "Alte animale domestice si/sau salbatice crescute in captivitate in conditiile legii, "
                                 "ce fac obiectul inscrierii in registru agricol existente la sfarsitul semestrului "
                                 "(63+...+66-67...-70) ";
        QTest::newRow("9 15") << 18 << 15 << "Grape cu tractiune mecanica (toate tipurile) ";
        QTest::newRow("10b 01") << 20 << 1 << "Ingrasaminte chimice aplicate - total cod rand (2+15)";
        QTest::newRow("11 02") << 21 << 2 << "    Cod material construcitii";
    }
    void labelsAreThePrintedOnes() {
        QFETCH(int, chapter);
        QFETCH(int, code);
        QTEST(ChapterLayout::forChapter(chapter)->rows.at(code - 1).label, "label");
    }

    void columnTitlesCarryTheirLevels() {
        const ChapterLayout* a = ChapterLayout::forChapter(4);
        QCOMPARE(a->columns.at(4).title, QString("Situat in|Localitate|ha"));
        QCOMPARE(a->columns.at(11).title, QString("Extravilan| |ari"));
        QVERIFY(a->columns.at(2).total && a->columns.at(3).total && !a->columns.at(4).total);
        const ChapterLayout* b = ChapterLayout::forChapter(20);
        QCOMPARE(b->columns.at(5).title, QString("din care:|Azotoase|Cant.|Kg"));
        QCOMPARE(b->columns.at(5).field, QString("AZC"));
    }

    // Chapter 11: area, material code and year of each building a) .. d), then the annexes' areas.
    void buildingRowsHoldAreasCodesAndYears() {
        const ChapterLayout* l = ChapterLayout::forChapter(21);
        QCOMPARE(l->kindAt(3, 0), CellKind::Hundredths);
        QCOMPARE(l->kindAt(3, 1), CellKind::MaterialCode);
        QCOMPARE(l->kindAt(3, 2), CellKind::Year);
        QCOMPARE(l->kindAt(3, 11), CellKind::Year);
        QCOMPARE(l->kindAt(3, 12), CellKind::Hundredths);
        QCOMPARE(l->rows.at(0).unit, QString("m.p."));
        QCOMPARE(l->rows.at(1).unit, QString("x"));
        QCOMPARE(l->textWidth(4), 60);
        QCOMPARE(ChapterLayout::forChapter(6)->textWidth(0), 40);
    }

    void forestsKeepTheYearsColumn() {
        const ChapterLayout* l = ChapterLayout::forChapter(6);
        QCOMPARE(l->fieldAt(6, 0, 2012), QString("S3"));
        QCOMPARE(l->fieldAt(7, 19, 2014), QString("S5"));
        QCOMPARE(l->fieldAt(4, 5, 2012), QString("TOTAL"));
        QVERIFY(l->fieldAt(6, 0, 2015).isEmpty());
    }
};

VELMORA_TEST(ChapterLayoutTest)
#include "ChapterLayoutTest.moc"
