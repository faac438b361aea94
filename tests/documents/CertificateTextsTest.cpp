#include "documents/CertificateTexts.h"
#include "app/AdminSettings.h"
#include "app/TextFormat.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterStore.h"
#include "households/DemoRegister.h"
#include "households/Members.h"
#include "households/Parcels.h"
#include "store/Schema.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

namespace {

constexpr int Year = 2012;

QString valueOf(const Placeholders& p, const QString& key) {
    for (const Placeholder& x : p)
        if (x.key == key)
            return x.value;
    return QStringLiteral("<none>");
}

bool hasKey(const Placeholders& p, const QString& key) {
    return valueOf(p, key) != QLatin1String("<none>");
}

void setCells(Database& db, qint64 idid, const char* chapter, const QList<std::tuple<int, const char*, qint64>>& cells,
              int year = Year) {
    const ChapterLayout& l = *ChapterLayout::named(QString::fromLatin1(chapter));
    ChapterValues v = ChapterStore::load(db, idid, year, l);
    for (const auto& [row, column, value] : cells)
        v.setNumber(ChapterLayout::codeOf(row), QString::fromLatin1(column), value);
    ChapterStore::save(db, idid, v);
}

void addParcel(Database& db, qint64 idid, int rand, qint64 supin, qint64 supex, qint64 lessee = -1) {
    RowValues row{{"IDID", idid},  {"ANUL", Year},    {"RAND", rand},
                  {"TARLA", "T5"}, {"NRTARLA", "12"}, {"NRPARC", QString::number(rand)},
                  {"CATEG", 1},    {"BLOCF", "0"},    {"SUPIN", supin},
                  {"SUPEX", supex}};
    if (lessee >= 0)
        row.append({"IDCINEL", lessee});
    db.insert("CAP2B", row);
}

} // namespace

// What a certificate says about a household's chapters: the texts, the figures models print on
// their own, the parcel tables and the annual income.
class CertificateTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    qint64 m_vol = 0;
    // The demo register of the per-chapter rows, made once.
    std::unique_ptr<RegisterFixture> m_demo;
    qint64 m_demoId = 0;

    void makeDemo() {
        if (m_demo)
            return;
        m_demo = std::make_unique<RegisterFixture>();
        Database& db = *m_demo->db;
        DemoRegister::Options o;
        o.positions = 12;
        DemoRegister::generate(db, o);
        const qint64 idid = db.scalar("SELECT MIN(IDID) FROM IDENTIFICARE").toLongLong();
        setCells(db, idid, "4b", {{2, "S", 1250}});
        setCells(db, idid, "4c", {{3, "S", 2575}});
        setCells(db, idid, "5b", {{3, "S", 5000}, {3, "N", 40}, {4, "N", 7}});
        setCells(db, idid, "5c", {{2, "S", 300}});
        setCells(db, idid, "5d", {{3, "S", 1200}});
        setCells(db, idid, "6", {{4, "S", 4100}});
        setCells(db, idid, "8", {{1, "SEMI", 4}});
        setCells(db, idid, "9", {{4, "N", 1}, {9, "N", 2}});
        setCells(db, idid, "10a", {{2, "S", 150}, {2, "C", 2500}});
        setCells(db, idid, "10b", {{4, "TS", 120}, {4, "AZS", 120}});
        setCells(db, idid, "11", {{1, "S", 8000}, {13, "S", 1500}, {16, "S", 600}});
        m_demoId = idid;
    }

    Placeholders chapters(qint64 idid, const QDate& issued = QDate(2012, 3, 15), const IncomeRates& rates = {}) {
        return CertificateTexts::chapters(*f->db, idid, Year, rates, issued);
    }

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        m_vol = f->volume("VALEA MARE", 1, 1);
    }
    void cleanup() { f.reset(); }

    void labelsAreShortened_data() {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2a bracket") << "2a"
                                    << "Teren arabil (incl. sere si solarii)"
                                    << "Teren arabil";
        QTest::newRow("2a code") << "2a"
                                 << "TEREN NEAGRICOL cod (11+13+14+15+16)"
                                 << "Teren neagricol";
        QTest::newRow("A code any case") << "A"
                                         << "Bovine total COD (2+8+11+22)"
                                         << "Bovine total";
        QTest::newRow("A chapter") << "A"
                                   << "Suprafata agricola in proprietate Cap.2a, cod 10"
                                   << "Suprafata agricola in proprietate";
        QTest::newRow("B keeps case") << "B"
                                      << "  Meri cod 3 "
                                      << "Meri";
        QTest::newRow("C keeps codes") << "C"
                                       << "Bovine total cod (2+8) CAP.7 "
                                       << "Bovine total cod (2+8)";
    }
    void labelsAreShortened() {
        QFETCH(QString, cut);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        const QString got = cut == "2a"  ? CertificateTexts::cut2a(label)
                            : cut == "A" ? CertificateTexts::cutA(label)
                            : cut == "B" ? CertificateTexts::cutB(label)
                                         : CertificateTexts::cutC(label);
        QCOMPARE(got, expected);
    }

    void aHouseholdWithNothingSaysSo() {
        const qint64 idid = f->position(m_vol, 1);
        f->db->exec("DELETE FROM CAP2A WHERE IDID = ?", {idid}); // no chapter 2a record for the year
        const Placeholders p = chapters(idid);
        const QList<std::pair<const char*, const char*>> empty{{"[CAP2A]", " - nu detine."},
                                                               {"[CAP2B]", " - nu detine."},
                                                               {"[CAP2C]", " - nu detine."},
                                                               {"[CAP3]", " - nu detine."},
                                                               {"[CAP4B]", "- nu detine."},
                                                               {"[CAP5A]", "- nu detine;"},
                                                               {"[CAP7]", "- nu detine;"},
                                                               {"[CAP10B]", "- nu utilizeaza;"},
                                                               {"[CAP11]", "Case de locuit: nu detine; "},
                                                               {"[CAP12]", "nu prezinta."},
                                                               {"[VENIT]", "0 lei;"},
                                                               {"[VENITLUNAR]", "0 lei;"}};
        for (const auto& [key, text] : empty)
            QCOMPARE(valueOf(p, key), QString::fromLatin1(text));
        // All 50 rows of both parcel tables are blank; nothing of 2a's figures, no first house.
        for (int n = 1; n <= CertificateTexts::ParcelTableRows; ++n)
            for (const char* name :
                 {"H", "A", "C", "B", "P", "T", "N", "ACT", "HA", "AR", "CF", "BL", "PA", "TR", "TN", "ACTA"})
                QCOMPARE(valueOf(p, QString(".%1%2.").arg(name).arg(n)), QString(" "));
        QCOMPARE(valueOf(p, ".TOTAL."), QString("0.00"));
        for (const char* key : {"[CAP2AREZUMAT]", "[CAP2AR1]", "[CASA1]", "[APIACAP2B]"})
            QVERIFY2(!hasKey(p, key), key);
    }

    void parcelsInTextAndTables() {
        const qint64 idid = f->position(m_vol, 1);
        const qint64 other = f->position(m_vol, 2);
        addParcel(*f->db, idid, 1, 25500, 0);
        f->db->update("CAP2B", {{"ACT", "TP"}, {"NRACT", " 44 "}, {"DATAELIB", QDate(1995, 6, 1)}, {"BLOCF", "B7"}},
                      "IDID = ? AND RAND = 1", {idid});
        addParcel(*f->db, idid, 2, 0, 2550);
        addParcel(*f->db, other, 1, 10000, 0, idid); // leased to the household
        const Placeholders p = chapters(idid);
        const QString text = valueOf(p, "[CAP2B]");
        QVERIFY2(
            text.contains("Tarlaua T5 nr.12 Parcela nr.1 Bloc fizic: B7 Categoria: Teren arabil intravilan: 2 ha 55.00 "
                          "ari; TP nr.44/01.06.1995;"),
            qPrintable(text));
        QVERIFY2(text.contains("extravilan: 25.50 ari;"), qPrintable(text));
        QVERIFY2(!text.contains("Bloc fizic: 0"), qPrintable(text));
        QCOMPARE(valueOf(p, ".H1."), QString("2"));
        QCOMPARE(valueOf(p, ".A1."), QString("55.00"));
        QCOMPARE(valueOf(p, ".ACT1."), QString("TP nr.44/01.06.1995"));
        QCOMPARE(valueOf(p, ".H2."), QString("0"));
        QCOMPARE(valueOf(p, ".A2."), QString("25.50"));
        QCOMPARE(valueOf(p, ".H3."), QString(" "));
        QCOMPARE(valueOf(p, ".TOTAL."), QString("2.81"));
        QCOMPARE(valueOf(p, ".HA1."), QString("1"));
        QCOMPARE(valueOf(p, ".TOT2."), QString("1.00"));
        QCOMPARE(valueOf(p, ".HA2."), QString(" "));
        // One value per parcel, one after the other, so a model line repeats once per parcel.
        QStringList apia;
        for (const Placeholder& x : p)
            if (x.key == "[APIACAP2B]")
                apia << x.value;
        QCOMPARE(apia, (QStringList{" BF   B7\t2.55 ha;  categorie de folosinta: Teren arabil",
                                    " BF   0\t0.26 ha;  categorie de folosinta: Teren arabil"}));
    }

    void fertiliserWithOnlyPotassiumArea() {
        const qint64 idid = f->position(m_vol, 1);
        setCells(*f->db, idid, "10b", {{3, "POS", 150}, {3, "TS", 150}});
        const QString text = valueOf(chapters(idid), "[CAP10B]");
        QVERIFY2(text.contains(" Grau si secara: total suprafata 1 ha 50.00 ari Potasice: suprafata 1 ha 50.00 ari;"),
                 qPrintable(text));
        QVERIFY2(!text.contains("Azotoase") && !text.contains("cantitate"), qPrintable(text));
    }

    void animalsOfTheSemesterOfIssue_data() {
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<QString>("expected");
        QTest::newRow("March") << QDate(2012, 3, 10) << "Bovine total cod (2+8+11+22): 3 capete; ";
        QTest::newRow("June") << QDate(2012, 6, 30) << "Bovine total cod (2+8+11+22): 3 capete; ";
        QTest::newRow("July") << QDate(2012, 7, 1) << "Bovine total cod (2+8+11+22): 1 cap; ";
        QTest::newRow("September") << QDate(2012, 9, 20) << "Bovine total cod (2+8+11+22): 1 cap; ";
    }
    void animalsOfTheSemesterOfIssue() {
        QFETCH(QDate, issued);
        QFETCH(QString, expected);
        const qint64 idid = f->position(m_vol, 1);
        setCells(*f->db, idid, "7", {{1, "SEMI", 3}, {1, "SEMII", 1}, {72, "SEMI", 2}, {72, "SEMII", 1}});
        const Placeholders p = chapters(idid, issued);
        const QString text = valueOf(p, "[CAP7]");
        QVERIFY2(text.startsWith(expected), qPrintable(text));
        QVERIFY2(
            text.contains(issued.month() <= 6 ? "Familii de albine: 2 familii; " : "Familii de albine: 1 familie; "),
            qPrintable(text));
        QCOMPARE(valueOf(p, "[CAP7C1]"), expected.contains("3") ? QString("3") : QString("1"));
    }

    void incomeFromLandAndAnimals() {
        IncomeRates rates;
        rates.ti[0] = 100;    // arable intravilan, lei/ha
        rates.te[1] = 50;     // hayfields extravilan
        rates.animal[0] = 10; // cattle
        const qint64 rich = f->position(m_vol, 1);
        setCells(*f->db, rich, "2a", {{1, "INTRA", 25000}, {3, "EXTRA", 10000}});
        setCells(*f->db, rich, "7", {{1, "SEMI", 3}});
        const qint64 poor = f->position(m_vol, 2);
        // 2.5 ha x 100 + 1 ha x 50 + 3 x 10 = 330 lei; a month 27.5, a half going to the even 28.
        const Placeholders first = chapters(rich, QDate(2012, 3, 1), rates);
        QCOMPARE(valueOf(first, "[VENIT]"), QString("330 lei;"));
        QCOMPARE(valueOf(first, "[VENITLUNAR]"), QString("28 lei;"));
        // The next household starts again from nothing.
        QCOMPARE(valueOf(chapters(poor, QDate(2012, 3, 1), rates), "[VENIT]"), QString("0 lei;"));
    }

    void halvesRoundToEven_data() {
        QTest::addColumn<double>("income");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.5") << 2.5 << "2 lei;";
        QTest::newRow("3.5") << 3.5 << "4 lei;";
        QTest::newRow("2.51") << 2.51 << "3 lei;";
        QTest::newRow("0") << 0.0 << "0 lei;";
    }
    void halvesRoundToEven() {
        QFETCH(double, income);
        QFETCH(QString, expected);
        QCOMPARE(CertificateTexts::lei(income), expected);
    }

    void landFiguresOfChapter2aAndChapter3() {
        const qint64 idid = f->position(m_vol, 1);
        setCells(*f->db, idid, "2a",
                 {{1, "TOT", 15000}, {1, "LOC", 15000}, {1, "INTRA", 12000}, {1, "EXTRA", 3000}, {14, "INTRA", 800}});
        setCells(*f->db, idid, "3", {{17, "S", 32548}});
        const Placeholders p = chapters(idid);
        QCOMPARE(valueOf(p, "[CAP2AR1]"), QString("1.50 ha"));
        QVERIFY2(valueOf(p, "[CAP2A]")
                     .startsWith("Teren arabil: 1 ha 50.00 ari, din care: intravilan 1 ha 20.00 ari si "
                                 "extravilan 30.00 ari; "),
                 qPrintable(valueOf(p, "[CAP2A]")));
        QCOMPARE(valueOf(p, "[CAP3CR17HA]"), QString("3"));
        QCOMPARE(valueOf(p, "[CAP3CR17ARI]"), QString("25,48"));
        QCOMPARE(valueOf(p, "[CAP3CR1HA]"), QString("0"));
    }

    void housesAndAnnexes() {
        const qint64 idid = f->position(m_vol, 1);
        setCells(*f->db, idid, "11",
                 {{4, "S", 9550},
                  {5, "S", 2},
                  {6, "S", 1978},
                  {7, "S", 4000},
                  {8, "S", 9},
                  {9, "S", 1990},
                  {18, "S", 2000}});
        {
            // A house's remark is typed beside its built area.
            ChapterValues v = ChapterStore::load(*f->db, idid, Year, *ChapterLayout::named("11"));
            v.setText("04", "DET", " renovata  2005 ");
            v.setText("02", "DET", "langa materialul casei a)");
            ChapterStore::save(*f->db, idid, v);
        }
        const Placeholders p = chapters(idid);
        const QString text = valueOf(p, "[CAP11]");
        QVERIFY2(text.startsWith(
                     "Numar case de locuit: 2, astfel: Imobilul 1: suprafata construita: 95.50 mp, material "
                     "caramida, piatra sau inlocuitori data in folosinta din anul 1978 - renovata 2005; Imobilul 2: "
                     "suprafata construita: 40.00 mp, material necunoscut data in folosinta din anul 1990; "),
                 qPrintable(text));
        QVERIFY2(text.contains("Garaje: 20.00 mp; "), qPrintable(text));
        QCOMPARE(valueOf(p, "[CASA1]"),
                 QString("locuinta cu suprafata construita de 95.50 mp, din caramida, piatra sau "
                         "inlocuitori, data in folosinta din anul 1978"));
    }

    void forestsAndRemarks() {
        const qint64 idid = f->position(m_vol, 1);
        const ChapterLayout& forest = *ChapterLayout::named("2c");
        ChapterValues v(forest, Year);
        v.setText("01", "PROPRIET", " OCOLUL SILVIC ");
        v.setNumber("01", "TOTAL", 15000);
        v.setNumber("01", "S", 5000);
        v.setNumber("02", "TOTAL", 200);
        ChapterStore::save(*f->db, idid, v);
        f->db->insert("CAP12", {{"IDID", idid}, {"RAND", 2}, {"OBS", "vandut~1 ha  lui \"Ion\""}});
        f->db->insert("CAP12", {{"IDID", idid}, {"RAND", 1}, {"OBS", "  mostenire"}});
        const Placeholders p = chapters(idid);
        QCOMPARE(valueOf(p, "[CAP2C]"),
                 QString("Proprietar: OCOLUL SILVIC, unitatea de productie: nespecificata, unitatea amenajistica: "
                         "nespecificata, Suprafata totala: 1 ha 50.00 ari din care in grupa peste 20 de ani: 50.00 "
                         "ari;\nProprietar: nespecificat, unitatea de productie: nespecificata, unitatea "
                         "amenajistica: nespecificata, Suprafata totala: 2.00 ari"));
        QCOMPARE(valueOf(p, "[CAP12]"), QString("mostenire vandut 1 ha lui 'Ion'"));
        QCOMPARE(valueOf(p, "[CAP13]"), QString("nu prezinta."));
    }

    void sevenMembersAndTheirText() {
        const qint64 idid = f->position(m_vol, 1);
        QList<MemberRow> rows;
        for (int i = 1; i <= 7; ++i) {
            MemberRow m;
            m.nume = "POPA";
            m.init = i == 1 ? "" : "I";
            m.prenume = QString("Ion%1").arg(i);
            m.cnp = i == 2 ? "" : "1800101000000";
            m.denum = "fiu/fiica";
            m.decedat = i == 7 ? "DA" : "NU";
            rows << m;
        }
        const QString text = CertificateTexts::members(rows);
        QVERIFY2(text.startsWith("POPA Ion1 CNP 1800101000000 in calitate de fiu/fiica, POPA I. Ion2 in calitate de"),
                 qPrintable(text));
        QVERIFY2(text.endsWith("Ion7 CNP 1800101000000 in calitate de fiu/fiica decedat;"), qPrintable(text));
        QCOMPARE(CertificateTexts::members({}), QString(" gospodarie fara membri;"));
        Q_UNUSED(idid);
    }

    // A demo household, with the chapters the demo leaves empty filled in: every chapter's text
    // names each of its non-zero rows with the row's label and the value as printed.
    void everyChapterNamesItsRows_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cut");    // how the label is shortened
        QTest::addColumn<QString>("format"); // how the value is printed
        QTest::addColumn<int>("firstRow");
        QTest::newRow("2a") << "2a"
                            << "LOC"
                            << "2a"
                            << "area" << 1;
        QTest::newRow("3") << "3"
                           << "S"
                           << "A"
                           << "area" << 1;
        QTest::newRow("4a") << "4a"
                            << "S"
                            << "A"
                            << "area" << 1;
        QTest::newRow("4b") << "4b"
                            << "S"
                            << "A"
                            << "mp" << 1;
        QTest::newRow("4c") << "4c"
                            << "S"
                            << "A"
                            << "mp" << 1;
        QTest::newRow("5a") << "5a"
                            << "R"
                            << "B"
                            << "pomi pe rod: " << 1;
        QTest::newRow("5b") << "5b"
                            << "S"
                            << "B"
                            << "suprafata: area" << 1;
        QTest::newRow("5c") << "5c"
                            << "S"
                            << "A"
                            << "area" << 1;
        QTest::newRow("5d") << "5d"
                            << "S"
                            << "A"
                            << "area" << 1;
        QTest::newRow("6") << "6"
                           << "S"
                           << "A"
                           << "area" << 1;
        QTest::newRow("7") << "7"
                           << "SEMI"
                           << "C"
                           << "count" << 1;
        QTest::newRow("8") << "8"
                           << "SEMI"
                           << "C"
                           << "count" << 1;
        QTest::newRow("9") << "9"
                           << "N"
                           << "C"
                           << "count" << 1;
        QTest::newRow("10a") << "10a"
                             << "S"
                             << "A"
                             << "suprafata area100" << 1;
        QTest::newRow("10b") << "10b"
                             << "TS"
                             << "A"
                             << "total suprafata area100" << 1;
        QTest::newRow("11") << "11"
                            << "S"
                            << "trim"
                            << "mp" << 13;
    }
    void everyChapterNamesItsRows() {
        QFETCH(QString, chapter);
        QFETCH(QString, field);
        QFETCH(QString, cut);
        QFETCH(QString, format);
        QFETCH(int, firstRow);
        makeDemo();
        const qint64 idid = m_demoId;
        Database& db = *m_demo->db;
        const ChapterLayout& l = *ChapterLayout::named(chapter);
        const ChapterValues v = ChapterStore::load(db, idid, Year, l);
        const QString key = "[CAP" + chapter.toUpper() + "]";
        const QString text = valueOf(CertificateTexts::chapters(db, idid, Year, {}, QDate(2012, 4, 2)), key);
        int checked = 0;
        for (int i = firstRow - 1; i < l.rows.size(); ++i) {
            const QString code = l.rows.at(i).code;
            const qint64 n = v.number(code, field);
            if (!v.has(code, field) || n <= 0)
                continue;
            const QString label = l.rows.at(i).label;
            const QString name = cut == "2a"  ? CertificateTexts::cut2a(label)
                                 : cut == "A" ? CertificateTexts::cutA(label)
                                 : cut == "B" ? CertificateTexts::cutB(label)
                                 : cut == "C" ? CertificateTexts::cutC(label)
                                              : label.trimmed();
            QString value = format;
            value.replace("area100", TextFormat::AreaText(100 * n, ""))
                .replace("area", TextFormat::AreaText(n, ""))
                .replace("mp", TextFormat::FormatFloat("0.00", n / 100.0) + " mp")
                .replace("count", QString::number(n));
            if (value == format)
                value += QString::number(n);
            const QString expected = name + ": " + value;
            QVERIFY2(text.contains(expected), qPrintable(key + " lacks \"" + expected + "\" in: " + text));
            ++checked;
        }
        QVERIFY2(checked > 0, qPrintable(key + " of the demo household has no row to show: " + text));
    }
};

VELMORA_TEST(CertificateTextsTest)
#include "CertificateTextsTest.moc"
