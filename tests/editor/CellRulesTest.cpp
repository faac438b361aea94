#include "editor/CellRules.h"
#include "editor/ChapterGridModel.h"
#include "tests/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const ChapterLayout& chapter(int n) {
    return *ChapterLayout::forChapter(n);
}
constexpr int ThisYear = 2026;
} // namespace

class CellRulesTest : public QObject {
    Q_OBJECT

private slots:
    // What a finished cell shows, by grid and cell, as the user typed it.
    void acceptedValuesAreNormalised_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        const QString none;
        // fertilisers: hectares "0.00", kilograms "0.000", rounded; 0 empty
        QTest::newRow("10a area 2.5") << 19 << 2 << 0 << "2.5"
                                      << "2.50" << none;
        QTest::newRow("10a kg 3") << 19 << 3 << 0 << "3"
                                  << "3.000" << none;
        QTest::newRow("10a area rounds") << 19 << 2 << 5 << "1.005"
                                         << "1.01" << none;
        QTest::newRow("10a kg 0") << 19 << 3 << 1 << "0"
                                  << "" << none;
        QTest::newRow("10b azotoase kg") << 20 << 5 << 2 << "10"
                                         << "10.000" << none;
        QTest::newRow("10b fosfatice ha") << 20 << 6 << 2 << "7.125"
                                          << "7.13" << none;
        // chapter 2a family gardens: at most 15 ari
        QTest::newRow("2a garden 20") << 4 << 5 << 8 << "20"
                                      << "15.00" << CellRules::GardenLimitMessage;
        QTest::newRow("2a garden 15.5") << 4 << 7 << 8 << "15.5"
                                        << "15.00" << CellRules::GardenLimitMessage;
        QTest::newRow("2a garden 12") << 4 << 5 << 8 << "12"
                                      << "12.00" << none;
        QTest::newRow("2a garden 12.345") << 4 << 9 << 8 << "12.345"
                                          << "12.34" << none;
        // chapter 2c: texts cleaned, areas
        QTest::newRow("2c owner blanks") << 6 << 0 << 0 << "  Popescu   Ion "
                                         << "Popescu Ion" << none;
        QTest::newRow("2c u.p.") << 6 << 2 << 3 << "UP  7"
                                 << "UP 7" << none;
        QTest::newRow("2c ha") << 6 << 4 << 0 << "12"
                               << "12" << none;
        QTest::newRow("2c ha 0") << 6 << 6 << 0 << "0"
                                 << "" << none;
        QTest::newRow("2c ari 150") << 6 << 7 << 0 << "150"
                                    << "99.99" << none;
        QTest::newRow("2c ari 3") << 6 << 5 << 0 << "3"
                                  << "3.00" << none;
        // greenhouses and gardens: two decimals cut, shortest form
        QTest::newRow("4b 12.345") << 9 << 2 << 1 << "12.345"
                                   << "12.34" << none;
        QTest::newRow("4b 12.5") << 9 << 2 << 1 << "12.5"
                                 << "12.5" << none;
        QTest::newRow("4c 7.00") << 10 << 2 << 3 << "7.00"
                                 << "7" << none;
        QTest::newRow("4c 0.001") << 10 << 2 << 3 << "0.001"
                                  << "" << none;
        // counts: the fraction dropped
        QTest::newRow("5a 12.7") << 11 << 2 << 3 << "12.7"
                                 << "12" << none;
        QTest::newRow("7 0") << 16 << 3 << 2 << "0"
                             << "" << none;
        QTest::newRow("8 007") << 17 << 2 << 1 << "007"
                               << "7" << none;
        QTest::newRow("9 5") << 18 << 2 << 0 << "5"
                             << "5" << none;
        // chapter 11: material codes, years, square metres, remarks
        QTest::newRow("11 material 7") << 21 << 3 << 1 << "7"
                                       << "" << none;
        QTest::newRow("11 material 0") << 21 << 3 << 4 << "0"
                                       << "" << none;
        QTest::newRow("11 material 3") << 21 << 3 << 7 << "3"
                                       << "3" << none;
        QTest::newRow("11 year 1850") << 21 << 3 << 2 << "1850"
                                      << "1850" << none;
        QTest::newRow("11 year this") << 21 << 3 << 5 << "2026"
                                      << "2026" << none;
        QTest::newRow("11 year next") << 21 << 3 << 2 << "2027"
                                      << ""
                                      << "Anul constructiei gresit la linia 2!";
        QTest::newRow("11 year 999") << 21 << 3 << 11 << "999"
                                     << ""
                                     << "Anul constructiei gresit la linia 11!";
        QTest::newRow("11 year 0") << 21 << 3 << 8 << "0"
                                   << "" << none;
        QTest::newRow("11 m.p.") << 21 << 3 << 0 << "120.5"
                                 << "120.50" << none;
        QTest::newRow("11 remarks") << 21 << 4 << 0 << "  casa  veche"
                                    << "  casa  veche" << none;
        // ha cells: the typed whole number
        QTest::newRow("2a ha") << 4 << 4 << 0 << "25"
                               << "25" << none;
        QTest::newRow("3 ha") << 7 << 2 << 3 << "2"
                              << "2" << none;
        QTest::newRow("4a ha 0") << 8 << 2 << 1 << "00"
                                 << "" << none;
        QTest::newRow("5b trees") << 12 << 4 << 2 << "40"
                                  << "40" << none;
        QTest::newRow("6 ha") << 15 << 2 << 1 << "3"
                              << "3" << none;
        // every other cell: ari, two decimals cut, below 100
        QTest::newRow("3 ari 1.5") << 7 << 3 << 3 << "1.5"
                                   << "1.50" << none;
        QTest::newRow("4a ari 150") << 8 << 3 << 1 << "150"
                                    << "99.99" << none;
        QTest::newRow("4a ari 2.999") << 8 << 3 << 1 << "2.999"
                                      << "2.99" << none;
        QTest::newRow("5d ari 12.345") << 14 << 3 << 2 << "12.345"
                                       << "12.34" << none;
        QTest::newRow("2a ari empty") << 4 << 5 << 0 << ""
                                      << "" << none;
        QTest::newRow("2a ari unreadable") << 4 << 5 << 0 << "1.2.3"
                                           << "" << none;
    }
    void acceptedValuesAreNormalised() {
        QFETCH(int, chapter);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, typed);
        const CellRules::Accepted a = CellRules::ValoarePreluata(::chapter(chapter), column, row, typed, ThisYear);
        QTEST(a.text, "shown");
        QTEST(a.error, "error");
    }

    // What each typed character does: taken, dropped silently, or dropped with a message.
    void typedCharactersAreFiltered_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QChar>("ch");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("error");
        const QString none;
        const QString computed = CellRules::ComputedMessage;
        QTest::newRow("digit") << 4 << 5 << 0 << QChar('7') << true << none;
        QTest::newRow("letter") << 4 << 5 << 0 << QChar('a') << false << none;
        QTest::newRow("comma") << 8 << 3 << 1 << QChar(',') << false << CellRules::CommaMessage;
        QTest::newRow("ha comma") << 7 << 2 << 3 << QChar(',') << false << CellRules::WholeNumberMessage;
        QTest::newRow("minus") << 18 << 2 << 3 << QChar('-') << false << CellRules::NegativeMessage;
        QTest::newRow("computed comma") << 4 << 4 << 9 << QChar(',') << false << computed;
        QTest::newRow("2c owner comma") << 6 << 0 << 0 << QChar(',') << true << none;
        QTest::newRow("ari separator") << 7 << 3 << 3 << QChar('.') << true << none;
        QTest::newRow("ha separator") << 7 << 2 << 3 << QChar('.') << false << none;
        QTest::newRow("2a ha separator") << 4 << 10 << 0 << QChar('.') << false << none;
        QTest::newRow("2a computed row 10") << 4 << 4 << 9 << QChar('1') << false << computed;
        QTest::newRow("2a total column") << 4 << 3 << 0 << QChar('1') << false << computed;
        QTest::newRow("2a computed letter") << 4 << 4 << 9 << QChar('x') << false << none;
        QTest::newRow("2a garden ha") << 4 << 6 << 8 << QChar('1') << false << CellRules::GardenHaMessage;
        QTest::newRow("2a garden ari") << 4 << 7 << 8 << QChar('1') << true << none;
        QTest::newRow("4a computed 150") << 8 << 3 << 149 << QChar('1') << false << computed;
        QTest::newRow("4a row 151") << 8 << 3 << 150 << QChar('1') << true << none;
        QTest::newRow("5a separator") << 11 << 2 << 3 << QChar('.') << true << none;
        QTest::newRow("5b trees separator") << 12 << 4 << 3 << QChar('.') << false << none;
        QTest::newRow("7 separator") << 16 << 2 << 3 << QChar('.') << false << none;
        QTest::newRow("8 computed 09") << 17 << 3 << 8 << QChar('4') << false << computed;
        QTest::newRow("9 separator") << 18 << 2 << 3 << QChar('.') << false << none;
        QTest::newRow("10a separator") << 19 << 3 << 0 << QChar('.') << true << none;
        QTest::newRow("10b total") << 20 << 2 << 3 << QChar('5') << false << computed;
        QTest::newRow("10b computed 15") << 20 << 4 << 14 << QChar('5') << false << computed;
        QTest::newRow("11 year separator") << 21 << 3 << 2 << QChar('.') << false << none;
        QTest::newRow("11 m.p. separator") << 21 << 3 << 3 << QChar('.') << true << none;
        QTest::newRow("11 remarks quote") << 21 << 4 << 0 << QChar('"') << false << none;
        QTest::newRow("11 remarks letter") << 21 << 4 << 0 << QChar('q') << true << none;
        QTest::newRow("2c owner quote") << 6 << 0 << 0 << QChar('"') << false << none;
        QTest::newRow("2c owner apostrophe") << 6 << 0 << 0 << QChar('\'') << true << none;
        QTest::newRow("2c u.a. letter") << 6 << 3 << 0 << QChar('b') << true << none;
        QTest::newRow("2c ha separator") << 6 << 6 << 0 << QChar('.') << false << none;
        QTest::newRow("label") << 4 << 0 << 0 << QChar('1') << false << none;
    }
    void typedCharactersAreFiltered() {
        QFETCH(int, chapter);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QChar, ch);
        const CellRules::Verdict v = CellRules::FiltrareValoare(::chapter(chapter), column, row, ch);
        QTEST(v.accepted, "accepted");
        QTEST(v.error, "error");
    }

    void computedRowsAreShaded() {
        QCOMPARE(CellRules::DesenareCelule(chapter(4), 9), std::optional<quint32>(0xE4E796));
        QCOMPARE(CellRules::DesenareCelule(chapter(4), 8), std::nullopt);
        QCOMPARE(CellRules::colourOf(chapter(4), 2, 0), 0xE4E796u); // total column
        QCOMPARE(CellRules::colourOf(chapter(4), 4, 0), 0xE2EBF3u);
        QCOMPARE(CellRules::colourOf(chapter(20), 3, 5), 0xE4E796u);
        // no shading in 2c, 9, 10a and 11
        QCOMPARE(CellRules::colourOf(chapter(6), 4, 0), 0xE2EBF3u);
        QCOMPARE(CellRules::DesenareCelule(chapter(8), 0), std::optional<quint32>(0xE4E796));
    }

    void chapter3LeaseRowsFollowTheSetting_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("autoArenda");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("error");
        QTest::newRow("01 computed") << 0 << false << false << "";
        QTest::newRow("17 computed") << 16 << false << false << "";
        QTest::newRow("03 auto") << 2 << true << false << CellRules::LeaseMessage;
        QTest::newRow("10 auto") << 9 << true << false << CellRules::LeaseMessage;
        QTest::newRow("03 by hand") << 2 << false << true << "";
        QTest::newRow("04 auto") << 3 << true << true << "";
    }
    void chapter3LeaseRowsFollowTheSetting() {
        QFETCH(int, row);
        QFETCH(bool, autoArenda);
        const CellRules::Verdict v = CellRules::Cap3SCellChanging(2, row, autoArenda);
        QTEST(v.accepted, "editable");
        QTEST(v.error, "error");
        QTEST(CellRules::isEditable(chapter(7), 3, row, autoArenda), "editable");
    }

    // The model: what the view may edit, the normalised value, the accepted signal and the band.
    void modelAppliesTheRules() {
        ChapterGridModel m(chapter(4));
        m.setCalendarYear(ThisYear);
        QSignalSpy accepted(&m, &ChapterGridModel::valueAccepted);
        QSignalSpy errors(&m, &ChapterGridModel::cellError);
        QVERIFY(m.flags(m.index(0, 5)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(9, 5)) & Qt::ItemIsEditable));
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(m.flags(m.index(0, 2)) & Qt::ItemIsEditable));

        QVERIFY(m.setData(m.index(8, 5), "20"));
        QCOMPARE(m.cell(8, 5), QString("15.00"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.takeFirst().at(0).toString(), CellRules::GardenLimitMessage);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().at(0).toInt(), 8);
        QCOMPARE(accepted.first().at(1).toInt(), 5);

        QVERIFY(!m.setData(m.index(9, 4), "3"));
        QVERIFY(m.cell(9, 4).isEmpty());
        QVERIFY(!m.typed(9, 4, '3'));
        QCOMPARE(errors.takeFirst().at(0).toString(), CellRules::ComputedMessage);

        m.setReadOnly(true);
        QVERIFY(!(m.flags(m.index(0, 5)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(m.index(0, 5), "3"));
        QVERIFY(!m.typed(9, 4, '3'));
        QCOMPARE(errors.size(), 0); // read-only: no handler runs
        QCOMPARE(accepted.size(), 1);
    }

    void chapter3LeaseRowsInTheModel() {
        ChapterGridModel m(chapter(7));
        QSignalSpy errors(&m, &ChapterGridModel::cellError);
        m.setAutoArenda(true);
        QVERIFY(!(m.flags(m.index(2, 2)) & Qt::ItemIsEditable));
        QVERIFY(!m.typed(2, 2, '5'));
        QCOMPARE(errors.takeFirst().at(0).toString(), CellRules::LeaseMessage);
        m.editRefused(2, 3);
        QCOMPARE(errors.takeFirst().at(0).toString(), CellRules::LeaseMessage);
        m.setAutoArenda(false);
        QVERIFY(m.flags(m.index(2, 2)) & Qt::ItemIsEditable);
        QVERIFY(m.typed(2, 2, '5'));
        QVERIFY(errors.isEmpty());
    }
};

VELMORA_TEST(CellRulesTest)
#include "CellRulesTest.moc"
