#include "app/SettingsKeys.h"
#include "reports/FamilySizes.h"
#include "reports/PersonsByAge.h"
#include "reports/PopulationRegister.h"
#include "reports/StreetRegister.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/reports/PopulationFixture.h"

#include <QTest>

// The population register, the persons by age, the family sizes and the two street registers on a
// small register: who is listed, in what order, and what the workbooks' label cells say.
class PopulationListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopulationFixture> f;

    // Two villages of type 1, a household domiciled elsewhere and a cancelled one; a person of
    // another year only; a dead person; one born on the date scale's zero day.
    void people() {
        const qint64 valea = f->household("VALEA", 1);
        f->member(valea, "POP", "Ana", 2, QDate(1940, 5, 1));
        f->member(valea, "POP", "Ion", 1, QDate(1955, 3, 2));
        f->member(valea, "POP", "Dan", 1, QDate(1960, 1, 1), true);
        f->member(valea, "POP", "Vlad", 1, QDate(1899, 12, 30));
        f->member(valea, "POP", "Vechi", 1, QDate(1950, 1, 1), false, PopulationFixture::Year - 1);
        const qint64 deal = f->household("DEAL", 1);
        f->member(deal, "ENE", "Maria", 2, QDate(1980, 1, 1));
        const qint64 away = f->household("VALEA", 2);
        f->member(away, "RUS", "Eva", 2, QDate(1970, 1, 1));
        const qint64 cancelled = f->household("VALEA", 1);
        f->set(cancelled, "ANULAT", "DA");
        f->member(cancelled, "ZAMFIR", "Ion", 1, QDate(1950, 1, 1));
    }

private slots:
    void init() { f = std::make_unique<PopulationFixture>(); }
    void cleanup() { f.reset(); }

    void populationFilters_data() {
        QTest::addColumn<QString>("localit");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        const QDate none(1899, 12, 31);
        const QDate today = QDate::currentDate();
        QTest::newRow("no lower bound: the zero date is listed")
            << "" << 0 << none << today
            << QStringList{"DEAL|ENE I. Maria", "VALEA|POP I. Ana", "VALEA|POP I. Ion", "VALEA|POP I. Vlad"};
        QTest::newRow("from 01.01.1950: not any more")
            << "" << 0 << QDate(1950, 1, 1) << today << QStringList{"DEAL|ENE I. Maria", "VALEA|POP I. Ion"};
        QTest::newRow("feminin") << "" << 2 << none << today << QStringList{"DEAL|ENE I. Maria", "VALEA|POP I. Ana"};
        QTest::newRow("a locality and masculin")
            << "VALEA" << 1 << none << today << QStringList{"VALEA|POP I. Ion", "VALEA|POP I. Vlad"};
        QTest::newRow("the last day is inside the period")
            << "" << 0 << QDate(1955, 3, 2) << QDate(1955, 3, 2) << QStringList{"VALEA|POP I. Ion"};
    }
    // The dead, other years, households domiciled elsewhere and cancelled positions are never listed.
    void populationFilters() {
        QFETCH(QString, localit);
        QFETCH(int, sex);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        people();
        PopulationChoices c;
        c.localit = localit;
        c.sex = sex;
        c.from = from;
        c.to = to;
        QCOMPARE(joined(PopulationRegister::rows(*f->db, PopulationFixture::Year, c), {0, 1}), listed);
    }

    // The workbook says what was chosen above the list, and the detail row carries the person.
    void populationWorkbookShowsTheChoices() {
        people();
        PopulationChoices c;
        c.sex = 2;
        c.from = QDate(1930, 1, 1);
        c.to = QDate(1990, 12, 31);
        const QString target = AppState::current().DataDir + QStringLiteral("/Populatie.xlsx");
        const CommandOutcome o =
            PopulationRegister::WritePopulationList(*f->db, PopulationFixture::Year, c, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(o.file));
        QCOMPARE(book.CellText(4, 3), PopulationRegister::Any);
        QCOMPARE(book.CellText(5, 3), QStringLiteral("feminin"));
        QCOMPARE(book.CellText(6, 3), QStringLiteral("01.01.1930 - 31.12.1990"));
        QCOMPARE(book.CellText(9, 1), QStringLiteral("1"));
        QCOMPARE(book.CellText(9, 2), QStringLiteral("DEAL"));
        QCOMPARE(book.CellText(9, 5), QStringLiteral("01.01.1980"));
        QCOMPARE(book.CellText(10, 3), QStringLiteral("POP I. Ana"));
        QCOMPARE(book.CellText(11, 3), QString());
    }

    void personsByAge_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("rolls by value, the dead not counted")
            << QDate(1980, 1, 1) << QDate(1999, 12, 31) << QStringList{"DEAL|2|1", "VALEA|2|1", "VALEA|10|2"};
        QTest::newRow("households without anyone born in the period are absent")
            << QDate(1950, 1, 1) << QDate(1950, 12, 31) << QStringList{"VALEA|3|1"};
    }
    void personsByAge() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        const qint64 ten = f->household("VALEA", 1, "10");
        f->member(ten, "BOB", "Ana", 2, QDate(1981, 1, 1));
        f->member(ten, "BOB", "Ion", 1, QDate(1985, 1, 1));
        const qint64 two = f->household("VALEA", 1, "2");
        f->member(two, "CAZAN", "Ana", 2, QDate(1990, 1, 1));
        f->member(two, "CAZAN", "Ion", 1, QDate(1991, 1, 1), true);
        const qint64 three = f->household("VALEA", 1, "3");
        f->member(three, "DOBRE", "Ana", 2, QDate(1950, 6, 1));
        const qint64 deal = f->household("DEAL", 1, "2");
        f->member(deal, "ENE", "Maria", 2, QDate(1980, 1, 1));
        QCOMPARE(joined(PersonsByAge::rows(*f->db, PopulationFixture::Year, from, to), {0, 3, 5}), listed);
    }

    // Every chapter-1 row of the year counts, the dead included; households of type 1 only.
    void familySizesCountTheDeceased() {
        const auto family = [&](const QString& localit, int tipra, int members, int dead = 0) {
            const qint64 id = f->household(localit, tipra);
            for (int i = 0; i < members; ++i)
                f->member(id, "M", QString::number(i), 1, QDate(1970, 1, 1), i < dead);
            f->member(id, "ALT", "An", 1, QDate(1970, 1, 1), false, PopulationFixture::Year + 1);
        };
        family("VALEA", 1, 4, 1);
        family("VALEA", 1, 4);
        family("DEAL", 1, 4);
        family("VALEA", 1, 2);
        family("VALEA", 2, 4);
        QCOMPARE(joined(FamilySizes::rows(*f->db, PopulationFixture::Year), {0, 1, 2}),
                 (QStringList{"DEAL|4|1", "VALEA|2|1", "VALEA|4|2"}));
    }

    void streetRegisters_data() {
        QTest::addColumn<bool>("byStreet");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("by household: type 1, then type 3, in capitals")
            << false
            << QStringList{"DEAL|LUNGA|3|POP ION|1", "VALEA||7|ENE ANA|1", "VALEA|PRINCIPALA|12|BOB DAN|1",
                           "VALEA|PRINCIPALA|5|AGRO SRL|3"};
        QTest::newRow("by street: letter case counted together, the empty street a row")
            << true << QStringList{"DEAL|LUNGA|1", "VALEA||1", "VALEA|PRINCIPALA|2"};
    }
    // Households domiciled or seated elsewhere (types 2 and 4) and cancelled ones are not listed.
    void streetRegisters() {
        QFETCH(bool, byStreet);
        QFETCH(QStringList, listed);
        const auto home = [&](const QString& localit, int tipra, const QString& name, const QString& street,
                              const QString& nr) {
            const qint64 id = f->household(localit, tipra);
            const QString block = tipra >= 3 ? QStringLiteral("3") : QStringLiteral("1");
            f->set(id, "NUME" + block, name);
            f->set(id, "STRADA" + block, street);
            f->set(id, "NR" + block, nr);
            return id;
        };
        home("VALEA", 1, "BOB DAN", "Principala", "12");
        home("VALEA", 1, "ENE ANA", "", "7");
        home("VALEA", 3, "AGRO SRL", "PRINCIPALA", "5");
        home("DEAL", 1, "POP ION", "lunga", "3");
        home("VALEA", 2, "RUS EVA", "Principala", "1");
        home("VALEA", 4, "FIRMA SA", "Principala", "2");
        f->set(home("VALEA", 1, "ANULAT", "Principala", "9"), "ANULAT", "DA");
        const auto kind = byStreet ? StreetRegister::Kind::ByStreet : StreetRegister::Kind::ByHousehold;
        const QList<int> columns = byStreet ? QList<int>{0, 1, 2} : QList<int>{0, 2, 3, 1, 4};
        QCOMPARE(joined(StreetRegister::rows(*f->db, kind), columns), listed);
    }

    // The commune's name heads both registers; the dwellings are totalled under the streets.
    void streetsWorkbookTotalsTheDwellings() {
        SettingsKeys::Comuna.write(QStringLiteral("VALEA MARE"));
        for (const char* street : {"Principala", "PRINCIPALA", "Lunga"}) {
            const qint64 id = f->household("VALEA", 1);
            f->set(id, "STRADA1", QString::fromLatin1(street));
        }
        const QString target = AppState::current().DataDir + QStringLiteral("/Strazi.xlsx");
        const CommandOutcome o = StreetRegister::WriteStreets(*f->db, StreetRegister::Kind::ByStreet, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(o.file));
        QCOMPARE(book.CellText(1, 2), QStringLiteral("VALEA MARE"));
        QCOMPARE(book.CellText(7, 3), QStringLiteral("LUNGA"));
        QCOMPARE(book.CellText(8, 3), QStringLiteral("PRINCIPALA"));
        QCOMPARE(book.CellText(8, 4), QStringLiteral("2"));
        QCOMPARE(book.CellText(9, 1), QStringLiteral("TOTAL LOCUINTE"));
        QCOMPARE(book.CellFormula(9, 4), QStringLiteral("SUM(D6:D8)"));
    }
};

VELMORA_TEST(PopulationListsTest)
#include "PopulationListsTest.moc"
