#include "reports/PaidList.h"
#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "reports/PropertyDocuments.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

namespace {
constexpr int kYear = 2011;
}

// The PAID list of dwellings and the register of property documents on a small register.
class PaidListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

    void set(const QString& table, const QString& field, qint64 idid, const QVariant& value, int rand = 0) {
        f->db->exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE IDID = ? AND ANUL = ?%3")
                        .arg(table, field, rand ? QStringLiteral(" AND RAND = %1").arg(rand) : QString()),
                    {value, idid, kYear});
    }
    void settings(int tipLoc) {
        AdminSettings admin = AdminSettings::load();
        admin.Comuna = "VELENI";
        admin.Judet = int(AdminSettings::Counties().indexOf("VASLUI"));
        admin.TipLoc = tipLoc;
        admin.save();
    }
    // The written rows of the sheet "Adrese", each as its 32 cells, up to the first without a number.
    QList<QStringList> paidRows(int* modelRow = nullptr, QStringList* model = nullptr) {
        const QString target = QDir(AppState::current().DataDir).filePath("Paid.xlsx");
        const CommandOutcome o = PaidList::WritePaidList(*f->db, kYear, target);
        if (!o.done) {
            qWarning() << o.message.text;
            return {};
        }
        TExportXLSModel book;
        if (!book.OpenTemplate(target))
            return {};
        QList<QStringList> rows;
        int r = 2;
        for (; !book.CellText(r, 1).isEmpty(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 32; ++c)
                cells << book.CellText(r, c);
            rows << cells;
        }
        if (modelRow)
            *modelRow = r;
        if (model)
            for (int c = 1; c <= 32; ++c)
                *model << book.CellText(r, c);
        return rows;
    }

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    // Houses a) 80.00 m.p. of material 2 and c) 45.50 m.p. of material 4, no house b): two rows,
    // with the model row and its share of 100 left below them.
    void oneRowPerHouseWithABuiltArea() {
        settings(0);
        const qint64 p = f->position(f->volume("VALEA", 1, 1), 7);
        f->db->exec("UPDATE IDENTIFICARE SET NUME1 = 'POPA I. ION', CNP1 = '1700101123456', STRADA1 = 'Morii', "
                    "NR1 = '12' WHERE IDID = ?",
                    {p});
        set("CAP11", "S1", p, 8000);
        set("CAP11", "S2", p, 2);
        set("CAP11", "S5", p, 3); // a material without a house: no row
        set("CAP11", "S7", p, 4550);
        set("CAP11", "S8", p, 4);
        int modelRow = 0;
        QStringList model;
        const QList<QStringList> rows = paidRows(&modelRow, &model);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).mid(0, 15), (QStringList{"1", "A", "FARA RISC SEISMIC", "RURAL CASA", "VASLUI", "VELENI",
                                                     "VALEA", "STRADA", "Morii", "12", "", "", "", "", "80"}));
        QCOMPARE(rows.at(1).mid(0, 2), (QStringList{"2", "B"}));
        QCOMPARE(rows.at(1).at(14), "45.5");
        QCOMPARE(rows.at(0).mid(16, 8),
                 (QStringList{"PERSOANA FIZICA", "POPA", "ION", "1700101123456", "100", "VASLUI", "VELENI", "VALEA"}));
        QCOMPARE(modelRow, 4);
        QStringList blankModel(32);
        blankModel[20] = "100";
        QCOMPARE(model, blankModel);
    }

    void theOwnerComesFromTheBlockOfItsType_data() {
        QTest::addColumn<int>("tipLoc");
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QString>("fields");    // identification columns set, "COL=value;..."
        QTest::addColumn<QStringList>("cells"); // "column=text" of the row
        QTest::newRow("a town, type 1 in a block of flats")
            << 1 << 1 << "NUME1=RUSU ANA MARIA;STRADA1=Unirii;BLOC1=A2;APART1=7"
            << QStringList{"4=URBAN BLOC", "11=A2",    "14=7",      "18=RUSU",   "19=ANA MARIA", "22=VASLUI",
                           "23=VELENI",    "24=VALEA", "25=STRADA", "26=Unirii", "28=A2",        "31=7"};
        QTest::newRow("type 2 lives elsewhere")
            << 0 << 2 << "NUME1=IONESCU;JUD2=IASI;LOC2=PASCANI;STRADA2=Lunga;NR2=3"
            << QStringList{"4=RURAL CASA", "17=PERSOANA FIZICA", "18=IONESCU", "19=", "22=IASI", "23=PASCANI",
                           "24=",          "25=STRADA",          "26=Lunga",   "27=3"};
        QTest::newRow("type 3, a legal entity of the village")
            << 0 << 3 << "NUME3=AGRO SRL;NUIR=J37/1/2001;CUIR=RO123;JUD3=VASLUI;LOC3=VALEA;STRADA3=Garii;BLOC3=B"
            << QStringList{"4=RURAL BLOC", "9=Garii",  "17=PERSOANA JURIDICA",
                           "18=AGRO SRL",  "19=",      "20=J37/1/2001",
                           "22=VASLUI",    "23=VALEA", "24=VALEA",
                           "25=STRADA",    "26=Garii", "28=B"};
    }
    void theOwnerComesFromTheBlockOfItsType() {
        QFETCH(int, tipLoc);
        QFETCH(int, tipra);
        QFETCH(QString, fields);
        QFETCH(QStringList, cells);
        settings(tipLoc);
        const qint64 p = f->position(f->volume("VALEA", tipra, 1), 1);
        for (const QString& field : fields.split(';')) {
            const QString column = field.section('=', 0, 0);
            f->db->exec(QStringLiteral("UPDATE IDENTIFICARE SET \"%1\" = ? WHERE IDID = ?").arg(column),
                        {field.section('=', 1), p});
        }
        set("CAP11", "S10", p, 6000);
        const QList<QStringList> rows = paidRows();
        QCOMPARE(rows.size(), 1);
        for (const QString& cell : cells)
            QCOMPARE(cell.section('=', 0, 0) + "=" + rows.at(0).at(cell.section('=', 0, 0).toInt() - 1), cell);
    }

    void theNameIsSplit_data() {
        QTest::addColumn<QString>("nume1");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("given");
        QTest::newRow("father's initial dropped") << "POPESCU I. Ion"
                                                  << "POPESCU"
                                                  << "ION";
        QTest::newRow("three words without a point") << "Popescu Ion Vasile"
                                                     << "Popescu"
                                                     << "ION VASILE";
        QTest::newRow("one word") << "Popescu"
                                  << "POPESCU"
                                  << "";
        // An initial typed without its blank loses no letter of the given name.
        QTest::newRow("initial without its blank") << "POPESCU I.ION"
                                                   << "POPESCU"
                                                   << "ION";
    }
    void theNameIsSplit() {
        QFETCH(QString, nume1);
        QFETCH(QString, surname);
        QFETCH(QString, given);
        const PaidList::OwnerName name = PaidList::splitName(nume1);
        QCOMPARE(name.surname, surname);
        QCOMPARE(name.givenNames, given);
    }

    // Two parcels citing one title (same kind, number and date) make one row with their areas
    // summed; another title of the household makes its own; the totals add them up.
    void oneRowPerDocumentOfAHousehold() {
        const qint64 p = f->position(f->volume("VALEA", 1, 2), 5);
        f->db->exec("UPDATE IDENTIFICARE SET NUME1 = 'POPA ION' WHERE IDID = ?", {p});
        const QList<QVariantList> parcels = {{"TITLU", "12", QDate(1995, 2, 1), 5000, 0},
                                             {"TITLU", "12", QDate(1995, 2, 1), 2500, 0},
                                             {"CONTRACT", "7", QDate(2001, 3, 4), 0, 12000}};
        int rand = 0;
        for (const QVariantList& v : parcels)
            f->db->exec("INSERT INTO CAP2B (IDID, ANUL, RAND, ACT, NRACT, DATAELIB, SUPIN, SUPEX) VALUES (?, ?, ?, ?, "
                        "?, ?, ?, ?)",
                        {p, kYear, ++rand, v.at(0), v.at(1), v.at(2), v.at(3), v.at(4)});
        const QString target = QDir(AppState::current().DataDir).filePath("BordTit.xlsx");
        const CommandOutcome o = PropertyDocuments::WritePropertyDocuments(*f->db, kYear, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(target));
        QStringList rows;
        for (int r = 6; r <= 7; ++r) {
            QStringList cells;
            for (int c = 1; c <= 11; ++c)
                cells << book.CellText(r, c);
            rows << cells.join('|');
        }
        // Dates are day numbers; the cell's format shows them as dd.mm.yyyy.
        QCOMPARE(rows, (QStringList{"1|VALEA|1|2|5|POPA ION|CONTRACT|7|36954||1.2",
                                    "2|VALEA|1|2|5|POPA ION|TITLU|12|34731|0.75|"}));
        QCOMPARE(book.CellText(8, 1), "TOTAL");
        QCOMPARE(book.CellFormula(8, 10), "SUM(J5:J7)");
        QCOMPARE(book.CellFormula(8, 11), "SUM(K5:K7)");
        QCOMPARE(book.CellFormula(9, 11), "J8+K8");
    }
};

VELMORA_TEST(PaidListTest)
#include "PaidListTest.moc"
