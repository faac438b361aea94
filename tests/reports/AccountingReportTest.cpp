#include "reports/AccountingReport.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/reports/PopulationFixture.h"

#include <QTest>

using Variant = AccountingReport::Variant;

// The three accounting reports on a small register: each register type's name, code, address and
// domicile, the land and building cells with their units, the order, and the workbooks' sums.
class AccountingReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopulationFixture> f;

    QList<QVariantList> rows(Variant v) { return AccountingReport::rows(*f->db, v, PopulationFixture::Year); }

    int column(Variant v, const QString& name) { return int(AccountingReport::columns(v).indexOf(name)); }

private slots:
    void init() { f = std::make_unique<PopulationFixture>(); }
    void cleanup() { f.reset(); }

    void eachTypeTakesItsOwnBlocks_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QString>("expected"); // name|code|address|domicile
        QTest::newRow("type 1 without a domicile: the domicile is empty")
            << 1 << "POP ION|1700101223344|str.Lunga nr.5 bl. sc. et. ap.|";
        QTest::newRow("type 2: the domicile elsewhere")
            << 2 << "POP ION|1700101223344|str.Lunga nr.5 bl. sc. et. ap.|loc.IASI str.Mare nr.1 bl.B2 sc. et. ap.";
        QTest::newRow("type 3: the entity, its seat and the representative's block")
            << 3 << "AGRO SRL|RO123|str.Morii nr.2 bl. sc. et. ap.|loc.IASI str.Mare nr.1 bl.B2 sc. et. ap.";
        QTest::newRow("type 4: its own name, the same blocks as type 3")
            << 4 << "FIRMA SA|RO123|str.Morii nr.2 bl. sc. et. ap.|loc.IASI str.Mare nr.1 bl.B2 sc. et. ap.";
    }
    void eachTypeTakesItsOwnBlocks() {
        QFETCH(int, tipra);
        QFETCH(QString, expected);
        const qint64 id = f->household("VALEA", tipra);
        const QList<QPair<const char*, const char*>> fields{
            {"NUME1", "POP ION"},  {"CNP1", "1700101223344"}, {"STRADA1", "Lunga"}, {"NR1", "5"}, {"NUME3", "AGRO SRL"},
            {"NUME4", "FIRMA SA"}, {"CUIR", "RO123"},         {"STRADA3", "Morii"}, {"NR3", "2"}};
        for (const auto& [field, value] : fields)
            f->set(id, field, value);
        if (tipra > 1) {
            const QString block = tipra == 2 ? QStringLiteral("2") : QStringLiteral("4");
            f->set(id, "LOC" + block, "IASI");
            f->set(id, "STRADA" + block, "Mare");
            f->set(id, "NR" + block, "1");
            f->set(id, "BLOC" + block, "B2");
        }
        for (Variant v : {Variant::Land, Variant::Buildings}) {
            const QList<QVariantList> r = rows(v);
            QCOMPARE(r.size(), 1);
            QCOMPARE(joined(r, {column(v, "NUMEP"), column(v, "CNP"), column(v, "ADRESA"), column(v, "DOMICILIUL")}),
                     QStringList{expected});
            QCOMPARE(r.at(0).at(column(v, "TIPRA")).toInt(), tipra);
        }
        QCOMPARE(joined(rows(Variant::Cumulated), {1, 2, 3}).value(0), "0|" + expected.section('|', 0, 1));
    }

    void landAndBuildingCells_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("arable intravilan: 1 ha 20 ari") << "CAP2A"
                                                        << "INTRA1" << qint64(12000) << "INTRA1"
                                                        << "1.2";
        QTest::newRow("family garden counts with arable") << "CAP2A"
                                                          << "INTRA9" << qint64(1500) << "INTRA1"
                                                          << "0.15";
        QTest::newRow("vineyards (row 4) are the fifth group") << "CAP2A"
                                                               << "EXTRA4" << qint64(2500) << "EXTRA5"
                                                               << "0.25";
        QTest::newRow("water (row 16)") << "CAP2A"
                                        << "EXTRA16" << qint64(10000) << "EXTRA16"
                                        << "1";
        QTest::newRow("garage 12.50 m.p.") << "CAP11"
                                           << "S18" << qint64(1250) << "S18"
                                           << "12.5";
        QTest::newRow("stores 12.50 m.p.") << "CAP11"
                                           << "S15" << qint64(1250) << "S15"
                                           << "12.5";
        QTest::newRow("house a) year (row 3) under S2") << "CAP11"
                                                        << "S3" << qint64(1975) << "S2"
                                                        << "1975";
        QTest::newRow("house a) material (row 2) under S3") << "CAP11"
                                                            << "S2" << qint64(2) << "S3"
                                                            << "2";
        QTest::newRow("house d) area") << "CAP11"
                                       << "S10" << qint64(8050) << "S10"
                                       << "80.5";
    }
    // Every variant that has the cell shows the same value; another year's value never shows.
    void landAndBuildingCells() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(qint64, stored);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        const qint64 id = f->household("VALEA", 1);
        f->setChapter(table, id, field, stored);
        f->setChapter(table, id, field, 777777, PopulationFixture::Year - 1);
        for (Variant v : {Variant::Cumulated, Variant::Land, Variant::Buildings}) {
            const int at = column(v, cell);
            if (at < 0)
                continue;
            const QList<QVariantList> r = rows(v);
            QCOMPARE(r.size(), 1);
            QCOMPARE(r.at(0).at(at).toString(), shown);
        }
    }

    // Arable and garden together: 12000 + 1500 m.p. are 1.35 ha in the first intravilan column.
    void arableAndGardenAddUp() {
        const qint64 id = f->household("VALEA", 1);
        f->setChapter("CAP2A", id, "INTRA1", 12000);
        f->setChapter("CAP2A", id, "INTRA9", 1500);
        QCOMPARE(rows(Variant::Cumulated).at(0).at(column(Variant::Cumulated, "INTRA1")).toDouble(), 1.35);
    }

    // By locality, then roll by value ("2" before "10"), then (cumulated) by name; cancelled never.
    void orderByLocalityAndRollValue() {
        const auto add = [&](const QString& localit, int tipra, const QString& rol, const QString& name) {
            const qint64 id = f->household(localit, tipra, rol);
            f->set(id, tipra < 3 ? "NUME1" : "NUME3", name);
            return id;
        };
        add("VALEA", 1, "10", "ZETA");
        add("VALEA", 1, "2", "BETA");
        add("VALEA", 3, "2", "ALFA SRL");
        add("DEAL", 2, "30", "GAMA");
        add("VALEA", 1, "12A", "DELTA");
        f->set(add("VALEA", 1, "1", "ANULAT"), "ANULAT", "DA");
        QCOMPARE(joined(rows(Variant::Cumulated), {0, 1, 2}),
                 (QStringList{"DEAL|30|GAMA", "VALEA|2|ALFA SRL", "VALEA|2|BETA", "VALEA|10|ZETA", "VALEA|12A|DELTA"}));
        QCOMPARE(joined(rows(Variant::Land), {6, 3}),
                 (QStringList{"DEAL|30", "VALEA|2", "VALEA|2", "VALEA|10", "VALEA|12A"}));
    }

    void workbookSums_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("detailRow");
        QTest::addColumn<int>("valueColumn");
        QTest::addColumn<QString>("firstValue");
        QTest::newRow("cumulated") << int(Variant::Cumulated) << 5 << 5 << "1.2";
        QTest::newRow("land") << int(Variant::Land) << 8 << 10 << "1.2";
        QTest::newRow("buildings") << int(Variant::Buildings) << 7 << 10 << "80";
    }
    // The total row sums each value column over all the records, whatever their number.
    void workbookSums() {
        QFETCH(int, variant);
        QFETCH(int, detailRow);
        QFETCH(int, valueColumn);
        QFETCH(QString, firstValue);
        const Variant v = Variant(variant);
        for (int i = 1; i <= 3; ++i) {
            const qint64 id = f->household("VALEA", 1, QString::number(i));
            f->setChapter("CAP2A", id, "INTRA1", 12000 * i);
            f->setChapter("CAP11", id, "S1", 8000 * i);
            f->setChapter("CAP11", id, "S13", 1000);
            f->setChapter("CAP11", id, "S18", 250);
        }
        const QString target = AppState::current().DataDir + QStringLiteral("/Contab.xlsx");
        const CommandOutcome o =
            AccountingReport::WriteAccountingReport(*f->db, v, PopulationFixture::Year, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(o.file));
        const QString letter = QString(QChar('A' + valueColumn - 1));
        QCOMPARE(book.CellText(detailRow, valueColumn), firstValue);
        QCOMPARE(book.CellText(detailRow + 3, 1), QStringLiteral("TOTAL"));
        QCOMPARE(book.CellFormula(detailRow + 3, valueColumn),
                 QStringLiteral("SUM(%1%2:%1%3)").arg(letter).arg(detailRow - 1).arg(detailRow + 2));
        if (v == Variant::Buildings) {
            // Each row sums its own four outbuildings.
            QCOMPARE(book.CellFormula(detailRow + 1, 26), QStringLiteral("SUM(V%1:Y%1)").arg(detailRow + 1));
            QCOMPARE(book.CellText(detailRow + 1, 23), QStringLiteral("10"));
        }
    }
};

VELMORA_TEST(AccountingReportTest)
#include "AccountingReportTest.moc"
