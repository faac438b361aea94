#include "reports/ConditionList.h"
#include "app/AppState.h"
#include "editor/ChapterLayout.h"
#include "reports/Repertory.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

namespace {

constexpr int kYear = 2012;

// "2A:1:1:1:0;7:1:1:5:0" as the command line gives them, titled with the rows' captions.
QList<ListCondition> conditions(const QString& text) {
    QList<ListCondition> list;
    for (const QString& one : text.split(';', Qt::SkipEmptyParts)) {
        QString error;
        const std::optional<ListCondition> c = ConditionList::parse(one, error);
        if (!c)
            qWarning() << error;
        else
            list << *c;
    }
    return list;
}

} // namespace

// The lists by conditions on chapter cells and the repertory of positions, on a small register:
// which positions are listed, with which values, titles and order.
class ConditionListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

    void set(const QString& table, const QString& field, qint64 idid, qint64 value) {
        f->db->exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE IDID = ? AND ANUL = ?").arg(table, field),
                    {value, idid, kYear});
    }
    qint64 household(qint64 idvol, int poz, const QString& name, const QString& code, bool entity = false) {
        const qint64 idid = f->position(idvol, poz);
        if (entity)
            f->db->exec("UPDATE IDENTIFICARE SET NUME3 = ?, CUIR = ?, STRADA3 = 'Garii' WHERE IDID = ?",
                        {name, code, idid});
        else
            f->db->exec("UPDATE IDENTIFICARE SET NUME1 = ?, CNP1 = ?, STRADA1 = 'Morii' WHERE IDID = ?",
                        {name, code, idid});
        return idid;
    }

    // Five households of one village: land (2a row 1), animals (7 row 1), buildings (11).
    void sampleRegister() {
        const qint64 persons = f->volume("VALEA", 1, 1);
        const qint64 firms = f->volume("VALEA", 3, 1);
        const qint64 albu = household(persons, 1, "ALBU I. ION", "1700101123456");
        const qint64 barbu = household(persons, 2, "BARBU ANA", "2700101123456");
        const qint64 agro = household(firms, 1, "AGRO SRL", "RO123", true);
        const qint64 cancelled = household(persons, 3, "CIOBANU DAN", "1700101000000");
        const qint64 dobre = household(persons, 4, "DOBRE VASILE", "1700101999999");
        f->db->exec("UPDATE IDENTIFICARE SET ANULAT = 'DA' WHERE IDID = ?", {cancelled});
        set("CAP2A", "TOT1", albu, 15000); // 1.5 ha
        set("CAP2A", "TOT1", barbu, 9000);
        set("CAP2A", "TOT1", agro, 20000);
        set("CAP2A", "TOT1", cancelled, 50000);
        set("CAP2A", "TOT1", dobre, 30000);
        set("CAP7", "SEMI1", albu, 2);
        set("CAP7", "SEMII2", albu, 3);
        set("CAP7", "SEMI1", barbu, 10);
        set("CAP7", "SEMI1", cancelled, 50);
        // Dobre has no animals' record for the year at all.
        f->db->exec("DELETE FROM CAP7 WHERE IDID = ? AND ANUL = ?", {dobre, kYear});
        set("CAP11", "S2", albu, 4);    // material code of house a)
        set("CAP11", "S4", albu, 8000); // house b) of 80 m.p.
        set("CAP11", "S4", barbu, 3000);
    }

    // The rows of the written list: name, code and the value columns, "|"-joined.
    QStringList listed(const ConditionListChoices& choices, QStringList* titles = nullptr) {
        const QString target = QDir(AppState::current().DataDir).filePath("Lista.xlsx");
        const CommandOutcome o = ConditionList::WriteList(*f->db, kYear, choices, target, false);
        if (!o.done) {
            qWarning() << o.message.text;
            return {"<not written>"};
        }
        TExportXLSModel book;
        if (!book.OpenTemplate(o.file))
            return {"<unreadable>"};
        const int w = int(choices.conditions.size());
        if (titles)
            for (int k = 1; k <= w; ++k)
                *titles << book.CellText(6, 14 + k);
        QStringList rows;
        for (int r = 7; !book.CellText(r, 1).isEmpty() && book.CellText(r, 1) != "Intocmit,"; ++r) {
            QStringList cells{book.CellText(r, 7), book.CellText(r, 8)};
            for (int k = 1; k <= w; ++k)
                cells << book.CellText(r, 14 + k);
            rows << cells.join('|');
        }
        return rows;
    }

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        sampleRegister();
    }
    void cleanup() { f.reset(); }

    void theConditionsDecideWhoIsListed_data() {
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("2a row 1 total, at least 1 ha: shown in hectares, by name")
            << "2A:1:1:1:0" << true << 0
            << QStringList{"AGRO SRL|RO123|2", "ALBU I. ION|1700101123456|1.5", "DOBRE VASILE|1700101999999|3"};
        QTest::newRow("at most 1 ha") << "2A:1:1:0:1" << true << 0 << QStringList{"BARBU ANA|2700101123456|0.9"};
        QTest::newRow("all conditions: nobody has both") << "2A:1:1:1:0;7:1:1:5:0" << true << 0 << QStringList{};
        QTest::newRow("at least one: the animals' chapter must have its record")
            << "2A:1:1:1:0;7:1:1:5:0" << false << 0
            << QStringList{"AGRO SRL|RO123|2|", "ALBU I. ION|1700101123456|1.5|2", "BARBU ANA|2700101123456|0.9|10"};
        QTest::newRow("chapter 11 row 2 holds a code, compared as stored")
            << "11:2:1:3:5" << true << 0 << QStringList{"ALBU I. ION|1700101123456|4"};
        QTest::newRow("chapter 11 row 4 in square metres")
            << "11:4:1:50:0" << true << 0 << QStringList{"ALBU I. ION|1700101123456|80"};
        QTest::newRow("type 3 lists the fiscal code") << "2A:1:1:1:0" << true << 3 << QStringList{"AGRO SRL|RO123|2"};
    }
    // A cancelled position is never listed, whatever it holds.
    void theConditionsDecideWhoIsListed() {
        QFETCH(QString, conditions);
        QFETCH(bool, all);
        QFETCH(int, tipra);
        QFETCH(QStringList, rows);
        ConditionListChoices choices;
        choices.conditions = ::conditions(conditions);
        choices.all = all;
        choices.tipra = tipra;
        QCOMPARE(listed(choices), rows);
    }

    // Two chapters, three conditions: one value column each, in the order they were added, titled
    // with the rows' captions.
    void valueColumnsFollowTheConditions() {
        ConditionListChoices choices;
        choices.conditions = conditions("7:1:1:1:0;2A:1:1:0.5:0;7:2:2:1:0");
        choices.all = false;
        QStringList titles;
        QCOMPARE(listed(choices, &titles), (QStringList{"AGRO SRL|RO123||2|", "ALBU I. ION|1700101123456|2|1.5|3",
                                                        "BARBU ANA|2700101123456|10|0.9|"}));
        QCOMPARE(titles, (QStringList{ConditionList::rowCaptions("7").at(0), ConditionList::rowCaptions("2A").at(0),
                                      ConditionList::rowCaptions("7").at(1)}));
        QVERIFY(titles.at(0) != titles.at(1));
    }

    // The user's texts (a row caption, a locality) are values, never part of the statement.
    void userTextNeverReachesTheStatement() {
        ConditionListChoices choices;
        choices.conditions = conditions("2A:1:1:1:0");
        const QString caption = "Teren'; DROP TABLE VOLUME; --\" \"x\"";
        choices.conditions[0].descriere = caption;
        choices.localit = "VALEA";
        QStringList titles;
        QCOMPARE(listed(choices, &titles),
                 (QStringList{"AGRO SRL|RO123|2", "ALBU I. ION|1700101123456|1.5", "DOBRE VASILE|1700101999999|3"}));
        QCOMPARE(titles, QStringList{caption});
        choices.localit = "VALEA' OR '1'='1";
        QCOMPARE(listed(choices), QStringList{});
        QVERIFY(f->db->tableExists("VOLUME"));
    }

    void theCellMapNamesTableColumns_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("cell"); // table.column/divisor, empty: none
        QTest::newRow("2a extravilan") << "2A:3:5"
                                       << "CAP2A.EXTRA3/10000";
        QTest::newRow("greenhouses") << "4B:2:1"
                                     << "CAP4B.S2/100";
        QTest::newRow("orchard trees counted") << "5B:1:2"
                                               << "CAP5B.N1/1";
        QTest::newRow("fertiliser quantity") << "10B:2:8"
                                             << "CAP10B.POC2/1000";
        QTest::newRow("animals, second half") << "8:3:2"
                                              << "CAP8.SEMII3/1";
        QTest::newRow("11, a year") << "11:3:1"
                                    << "CAP11.S3/1";
        QTest::newRow("11, a stable's area") << "11:13:1"
                                             << "CAP11.S13/100";
        QTest::newRow("no such column") << "2A:1:6"
                                        << "";
        QTest::newRow("no row 0") << "3:0:1"
                                  << "";
        QTest::newRow("chapter 12 is text") << "12:1:1"
                                            << "";
    }
    void theCellMapNamesTableColumns() {
        QFETCH(QString, condition);
        QFETCH(QString, cell);
        const QStringList p = condition.split(':');
        ListCondition c;
        c.cap = p.at(0);
        c.rand = p.at(1).toInt();
        c.coloana = p.at(2).toInt();
        const std::optional<ConditionCell> found = ConditionList::cellOf(c);
        QCOMPARE(found ? QString("%1.%2/%3").arg(found->table, found->column).arg(found->divisor) : QString(), cell);
    }

    // Every row of every chapter a condition may name has its cell in the table, for every column.
    void everyOfferedRowHasItsCell() {
        for (const QString code :
             {"2A", "3", "4A", "4B", "4C", "5A", "5B", "5C", "5D", "6", "7", "8", "9", "10A", "10B", "11"}) {
            const QStringList rows = ConditionList::rowCaptions(code);
            QVERIFY2(!rows.isEmpty(), qPrintable(code));
            for (int r = 1; r <= rows.size(); ++r) {
                ListCondition c{code, r, 1, {}, 1, 0};
                QVERIFY2(ConditionList::cellOf(c), qPrintable(QString("%1 row %2").arg(code).arg(r)));
            }
        }
    }

    void refusals_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("no condition") << 0 << "Nu ati pus nicio conditie!";
        QTest::newRow("more than 1000") << 1001 << "Nu puteti adauga mai mult de 1000 conditii!";
    }
    void refusals() {
        QFETCH(int, count);
        QFETCH(QString, text);
        ConditionListChoices choices;
        for (int i = 0; i < count; ++i)
            choices.conditions << conditions("9:1:1:1:0");
        const CommandOutcome o = ConditionList::WriteList(*f->db, kYear, choices, {}, false);
        QVERIFY(!o.done);
        QCOMPARE(o.message.text, text);
    }

    void conditionsAreReadFromTheCommandLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a whole one") << "2a:1:1:1:0" << true;
        QTest::newRow("decimal bounds") << "10A:1:2:0.5:12.25" << true;
        QTest::newRow("no bound") << "2A:1:1:0:0" << false;
        QTest::newRow("a part missing") << "2A:1:1:1" << false;
        QTest::newRow("not a number") << "2A:x:1:1:0" << false;
        QTest::newRow("no such chapter") << "2Z:1:1:1:0" << false;
    }
    void conditionsAreReadFromTheCommandLine() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QString error;
        const std::optional<ListCondition> c = ConditionList::parse(text, error);
        QCOMPARE(bool(c), taken);
        QCOMPARE(error.isEmpty(), taken);
        if (c)
            QCOMPARE(c->descriere, ConditionList::rowCaptions(c->cap).at(c->rand - 1));
    }

    // The repertory: no cancelled position, type 1 first, each type by locality then by name, the
    // fiscal code of a legal entity in the code column.
    void theRepertoryIsOrderedByTypeLocalityAndName() {
        const qint64 deal = f->volume("DEAL", 1, 1);
        household(deal, 1, "ZAHARIA ION", "1800101000000");
        household(deal, 2, "ANTON ION", "1800101000001");
        household(f->volume("ARINI", 3, 1), 1, "ZOOTEH SA", "RO999", true);
        const QString target = QDir(AppState::current().DataDir).filePath("Repertoar.xlsx");
        const CommandOutcome o = Repertory::MakeRepertory(*f->db, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(target));
        QStringList rows;
        for (int r = 6; !book.CellText(r, 2).isEmpty(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 7; ++c)
                cells << book.CellText(r, c);
            rows << cells.join('|');
        }
        QCOMPARE(rows, (QStringList{"1|1|DEAL|ANTON ION|1800101000001|1|2", "2|1|DEAL|ZAHARIA ION|1800101000000|1|1",
                                    "3|1|VALEA|ALBU I. ION|1700101123456|1|1", "4|1|VALEA|BARBU ANA|2700101123456|1|2",
                                    "5|1|VALEA|DOBRE VASILE|1700101999999|1|4", "6|3|ARINI|ZOOTEH SA|RO999|1|1",
                                    "7|3|VALEA|AGRO SRL|RO123|1|1"}));
    }
};

VELMORA_TEST(ConditionListTest)
#include "ConditionListTest.moc"
