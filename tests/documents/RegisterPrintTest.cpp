#include "documents/RegisterPrint.h"
#include "documents/PlaceholderFill.h"
#include "documents/RegisterForm.h"
#include "documents/RegisterTemplate.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterStore.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Pairs = QMap<QString, QString>;

Pairs pairsOf(const PrintedPosition& p) {
    Pairs m;
    for (const auto& [key, value] : p.pairs)
        m.insert(key, value);
    return m;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A small register: volume 1 of "SATU MARE", type 1, with the positions the cases need.
class RegisterPrintTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterFixture> m_reg;
    qint64 m_idvol = 0;
    QTemporaryDir m_out;

    RegisterPrintChoices choices(qint64 poz, int alonja = 15, bool twoPages = false) const {
        RegisterPrintChoices c;
        c.localit = "SATU MARE";
        c.tipra = 1;
        c.volum = 1;
        c.poz = poz;
        c.alonja = alonja;
        c.twoPages = twoPages;
        c.year = 2012;
        return c;
    }

    void member(qint64 idid, int rand, const QString& nume, const QString& init, const QString& prenume) {
        m_reg->db->exec("DELETE FROM CAP1 WHERE IDID = ? AND ANUL = 2012 AND RAND = ?", {idid, rand});
        m_reg->db->insert("CAP1", {{"IDID", idid},
                                   {"ANUL", 2012},
                                   {"RAND", rand},
                                   {"NUME", nume},
                                   {"INIT", init},
                                   {"PRENUME", prenume},
                                   {"CNP", "1800101123456"},
                                   {"CODSEX", "1"},
                                   {"COD", rand == 1 ? "1" : "2"},
                                   {"DENUM", rand == 1 ? "cap de gospodarie" : "fiu"},
                                   {"DATAN", "1980-01-01"}});
    }

    void parcels(qint64 idid, int count) {
        for (int n = 1; n <= count; ++n)
            m_reg->db->insert("CAP2B", {{"IDID", idid},
                                        {"ANUL", 2012},
                                        {"RAND", n},
                                        {"TARLA", QString("Tarla %1").arg(n)},
                                        {"NRTARLA", "12"},
                                        {"NRPARC", QString::number(n)},
                                        {"CATEG", 1},
                                        {"SUPIN", 0},
                                        {"SUPEX", 12345 + n},
                                        {"BLOCF", "77"},
                                        {"ACT", "TP"},
                                        {"NRACT", "123"},
                                        {"DATAELIB", "2008-03-03"}});
    }

private slots:
    void init() {
        m_reg = std::make_unique<RegisterFixture>();
        AppState::current().ProgramDir = m_out.path();
        m_idvol = m_reg->volume("SATU MARE", 1, 1, 100);
    }
    void cleanup() { m_reg.reset(); }

    void positionBoxes_data() {
        QTest::addColumn<qint64>("poz");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("7") << qint64(7) << QStringList{"0", "0", "7"};
        QTest::newRow("42") << qint64(42) << QStringList{"0", "4", "2"};
        QTest::newRow("999") << qint64(999) << QStringList{"9", "9", "9"};
        // Four digits: the first box takes the extra leading digit, none is dropped.
        QTest::newRow("1234") << qint64(1234) << QStringList{"12", "3", "4"};
    }
    void positionBoxes() {
        QFETCH(qint64, poz);
        QFETCH(QStringList, boxes);
        QCOMPARE(RegisterForm::positionBoxes(poz), boxes);
        const qint64 idid = m_reg->position(m_idvol, int(poz));
        const Pairs p = pairsOf(RegisterPrint::gather(*m_reg->db, idid, choices(poz)));
        QCOMPARE((QStringList{p["#P1"], p["#P2"], p["#P3"]}), boxes);
    }

    // Every placeholder of either form gets a value, and no value is gathered without a place.
    void everyPlaceholderFilled_data() {
        QTest::addColumn<bool>("twoPages");
        QTest::newRow("full") << false;
        QTest::newRow("two pages") << true;
    }
    void everyPlaceholderFilled() {
        QFETCH(bool, twoPages);
        const qint64 idid = m_reg->position(m_idvol, 3);
        parcels(idid, 2);
        const PrintedPosition p = RegisterPrint::gather(*m_reg->db, idid, choices(3, 15, twoPages));
        QStringList gathered;
        for (const auto& pair : p.pairs)
            gathered << pair.first;
        QStringList drawn = RegisterTemplate::placeholders(twoPages);
        gathered.sort();
        drawn.sort();
        QCOMPARE(gathered, drawn);
        if (twoPages) {
            // The two-page form gathers nothing after chapter 4a's seventeenth row.
            for (const QString& key : gathered)
                QVERIFY2(!key.startsWith(".C4B") && !key.startsWith(".C11") && !key.startsWith(".OBS") &&
                             !key.startsWith(".C4H118") && !key.startsWith(".C4A118"),
                         qPrintable(key));
        }
    }

    void members() {
        const qint64 idid = m_reg->position(m_idvol, 5);
        member(idid, 1, "POPESCU", "I", "Ion");
        member(idid, 2, "POPESCU", "", "Maria");
        member(idid, 3, "POPESCU", "I", "Vasile");
        const Pairs p = pairsOf(RegisterPrint::gather(*m_reg->db, idid, choices(5)));
        QCOMPARE(p["#CAP1NUME1#"], QString("POPESCU I. Ion"));
        QCOMPARE(p["#CAP1NUME2#"], QString("POPESCU Maria"));
        QCOMPARE(p["#CAP1DATN3#"], QString("01.01.1980"));
        for (int n = 4; n <= 14; ++n)
            for (const char* part : {"NUME", "CNP", "SEX", "DEN", "COD", "DATN", "MENT"})
                QCOMPARE(p[QString("#CAP1%1%2#").arg(part).arg(n)], QString(" "));
    }

    // Each year's record goes to its own year group; a year without one prints blanks.
    void yearGroupsByYear_data() {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("text");
        QTest::newRow("2010 total ha") << ".2H1]"
                                       << "1";
        QTest::newRow("2010 total ari") << ".2A1]"
                                        << "23.45";
        QTest::newRow("2011 total ha, no record") << ".24H1]"
                                                  << " ";
        QTest::newRow("2012 total ha") << ".27H1]"
                                       << "3";
        QTest::newRow("2012 total ari") << ".27A1]"
                                        << "0.50";
        QTest::newRow("2013 total ha, no record") << ".210H1]"
                                                  << " ";
        QTest::newRow("2014 in other localities, no record") << ".215A1]"
                                                             << " ";
        QTest::newRow("2012 chapter 3 ares, shortest form") << ".C3A31."
                                                            << "0.5";
        QTest::newRow("2010 chapter 3 ares, empty when zero") << ".C3A11."
                                                              << "";
        QTest::newRow("2012 chapter 5c whole ares round into ha") << ".C5CH32."
                                                                  << "2";
        QTest::newRow("2012 chapter 5c ares after rounding") << ".C5CA32."
                                                             << " ";
        QTest::newRow("2012 chapter 7 second half-year, group 6") << ".C7S61."
                                                                  << "4";
        QTest::newRow("2012 chapter 10b nitrogen kg") << ".C10B341."
                                                      << "1.250";
        QTest::newRow("2012 chapter 11 area row") << ".C1131."
                                                  << "12.50";
        QTest::newRow("2012 chapter 11 material row") << ".C1132."
                                                      << "2";
    }
    void yearGroupsByYear() {
        QFETCH(QString, placeholder);
        QFETCH(QString, text);
        const qint64 idid = m_reg->position(m_idvol, 8);
        const auto set = [&](const char* chapter, int year, const char* row, const char* column, qint64 v) {
            const ChapterLayout& l = *ChapterLayout::named(chapter);
            ChapterValues values = ChapterStore::load(*m_reg->db, idid, year, l);
            values.setNumber(row, column, v);
            ChapterStore::save(*m_reg->db, idid, values);
        };
        set("2a", 2010, "01", "TOT", 12345);
        set("2a", 2012, "01", "TOT", 30050);
        set("3", 2012, "01", "S", 50);
        set("5c", 2012, "02", "S", 19960);
        set("7", 2012, "01", "SEMII", 4);
        set("10b", 2012, "01", "AZC", 1250);
        set("11", 2012, "01", "S", 1250);
        set("11", 2012, "02", "S", 2);
        for (const char* table : {"CAP2A", "CAP3"})
            m_reg->db->exec(QString("DELETE FROM %1 WHERE IDID = ? AND ANUL IN (2011, 2013, 2014)").arg(table), {idid});
        const Pairs p = pairsOf(RegisterPrint::gather(*m_reg->db, idid, choices(8)));
        QVERIFY(p.contains(placeholder));
        QCOMPARE(p[placeholder], text);
    }

    // Parcels from the threshold (or from the 15th, whichever comes first) go to the alonja; none
    // is lost and the page rows left over print blank.
    void parcelsAndAlonja_data() {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("onPage");
        QTest::newRow("threshold 15") << 15 << 14;
        QTest::newRow("threshold 18 loses none") << 18 << 14;
        QTest::newRow("threshold 5") << 5 << 4;
        QTest::newRow("threshold 0 sends every parcel") << 0 << 0;
    }
    void parcelsAndAlonja() {
        QFETCH(int, threshold);
        QFETCH(int, onPage);
        const qint64 idid = m_reg->position(m_idvol, 9);
        parcels(idid, 20);
        const PrintedPosition printed = RegisterPrint::gather(*m_reg->db, idid, choices(9, threshold));
        const Pairs p = pairsOf(printed);
        for (int n = 1; n <= 14; ++n) {
            const QString number = p[QString(".C2BB%1.").arg(n)];
            QCOMPARE(number, n <= onPage ? QString::number(n).rightJustified(2, '0') : QString(" "));
        }
        QCOMPARE(printed.alonja.size(), qsizetype(20 - onPage));
        QCOMPARE(printed.alonja.first().at(1).toString(), QString::number(onPage + 1).rightJustified(2, '0'));
        QCOMPARE(printed.alonja.last().at(1).toString(), QString("20"));

        const QString target = m_out.filePath("parcele.rtf");
        const CommandOutcome done = RegisterPrint::PrintPosition(*m_reg->db, choices(9, threshold), target, false);
        QVERIFY2(done.done, qPrintable(done.message.text));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(m_out.filePath("parcele-alonja.xlsx")));
        QCOMPARE(book.CellText(4, 1), QString("9"));
        QCOMPARE(book.CellText(4, 2), QString::number(onPage + 1).rightJustified(2, '0'));
        QCOMPARE(book.CellText(4 + 19 - onPage, 2), QString("20"));
        QCOMPARE(book.CellText(4 + 19 - onPage, 3), QString("Tarla 20"));
    }

    void parcelTexts() {
        const qint64 idid = m_reg->position(m_idvol, 10);
        parcels(idid, 1);
        const Pairs p = pairsOf(RegisterPrint::gather(*m_reg->db, idid, choices(10)));
        QCOMPARE(p[".C2B71."], QString("TP nr.123/03.03.2008"));
        QCOMPARE(p[".C2B31."], QString("T.12 P.1"));
        QCOMPARE(p[".C2BHE21."], QString("1"));
        QCOMPARE(p[".C2BAE21."], QString("23.46"));
        QCOMPARE(p[".C2BHI1."], QString(" "));
        QCOMPARE(p[".C2B51."], QString("Teren arabil"));
        QCOMPARE(p[".C2B61."], QString("77"));
    }

    // A forest prints its total and each year's area in the columns of its year, whole hectares
    // and the ares left (truncated); a year without area prints blank ares.
    void forestAreas() {
        const qint64 idid = m_reg->position(m_idvol, 12);
        m_reg->db->exec("DELETE FROM CAP2C WHERE IDID = ?", {idid}); // the empty row a new position gets
        m_reg->db->exec("INSERT INTO CAP2C (IDID, RAND, PROPRIET, UP, UA, TOTAL, S1, S2, S3, S4, S5) "
                        "VALUES (?, 1, 'OCOLUL SILVIC', '3', '12B', 25500, 10000, 0, 0, 0, 20199)",
                        {idid});
        const Pairs p = pairsOf(RegisterPrint::gather(*m_reg->db, idid, choices(12)));
        QCOMPARE(p[".C2CA1."], QString("OCOLUL SILVIC"));
        QCOMPARE(p[".C2CH31."] + "|" + p[".C2CA31."], QString("2|55")); // total
        QCOMPARE(p[".C2CH41."] + "|" + p[".C2CA41."], QString("1| "));  // 2010
        QCOMPARE(p[".C2CH81."] + "|" + p[".C2CA81."], QString("2|1"));  // 2014: 20 199 m2, ares truncated
    }

    void valuesEscapedForRtf_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("cedilla letters") << QString::fromUtf8("ŞŢ") << QByteArray("\\'aa\\'de");
        QTest::newRow("comma-below letters") << QString::fromUtf8("Ș") << QByteArray("\\u536\\'aa");
        QTest::newRow("braces and backslash") << "{a}\\" << QByteArray("\\{a\\}\\\\");
        QTest::newRow("slash, colon, quote, hash") << "/:\"#" << QByteArray("/:\"#");
    }
    void valuesEscapedForRtf() {
        QFETCH(QString, value);
        QFETCH(QByteArray, rtf);
        QCOMPARE(RegisterPrint::rtfText(value), rtf);
    }

    // The one-pass fill writes exactly what replacing key after key writes, on the whole form; a
    // value holding placeholder text stays as typed, where key after key would replace it again.
    void onePassEqualsKeyByKey() {
        const qint64 idid = m_reg->position(m_idvol, 11);
        member(idid, 1, QString::fromUtf8("ŞTEFAN"), "T", QString::fromUtf8("Ăniţa"));
        parcels(idid, 16);
        m_reg->db->exec("UPDATE IDENTIFICARE SET NUME1 = ?, STRADA1 = ? WHERE IDID = ?",
                        {QString::fromUtf8("ŞTEFAN Ţ. ĂNIŢA"), "Str. {Noua} 7", idid});
        const auto filler = [&] {
            PlaceholderFill fill;
            for (const auto& [key, value] : RegisterPrint::gather(*m_reg->db, idid, choices(11)).pairs)
                fill.add(key.toLatin1(), RegisterPrint::rtfText(value));
            return fill;
        };
        const QList<QByteArray> lines = RegisterTemplate::generate(false).split('\n');
        const PlaceholderFill fill = filler();
        for (const QByteArray& line : lines)
            QCOMPARE(fill.fillLine(line), fill.keyByKey(line));

        m_reg->db->exec("UPDATE IDENTIFICARE SET STRADA1 = ? WHERE IDID = ?", {"Str. #P1 .C2BB1.", idid});
        const PlaceholderFill typed = filler();
        const QByteArray street =
            *std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("#STR1"); });
        QVERIFY(typed.fillLine(street).contains("Str. #P1 .C2BB1."));
        QVERIFY(!typed.keyByKey(street).contains("Str. #P1 .C2BB1."));
    }

    void rangeIntoOneDocument() {
        const qint64 first = m_reg->position(m_idvol, 1);
        m_reg->position(m_idvol, 3);
        m_reg->position(m_idvol, 4);
        parcels(first, 16);
        RegisterPrintChoices c = choices(1);
        c.toPoz = 3;
        const QString target = m_out.filePath("volum.rtf");
        const CommandOutcome done = RegisterPrint::PrintPosition(*m_reg->db, c, target, false);
        QVERIFY2(done.done, qPrintable(done.message.text));
        const QByteArray document = readAll(target);
        QVERIFY(document.startsWith("{\\rtf1"));
        QVERIFY(document.endsWith("}\r\n"));
        QCOMPARE(document.count("{\\rtf1"), qsizetype(1));
        QCOMPARE(document.count("REGISTRUL AGRICOL"), qsizetype(2));
        QCOMPARE(document.count("\\pard\\plain\\page\r\n\\pard\\plain\\f0\\fs36\\qc\\b REGISTRUL"), qsizetype(1));
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(m_out.filePath("volum-alonja.xlsx")));
        QCOMPARE(book.CellText(4, 1), QString("1"));
        QCOMPARE(book.CellText(4, 2), QString("15"));
        // Printed again without overflowing parcels: the old alonja does not stay beside it.
        QVERIFY(RegisterPrint::PrintPosition(*m_reg->db, choices(3), target, false).done);
        QVERIFY(!QFile::exists(m_out.filePath("volum-alonja.xlsx")));
    }

    void refusals_data() {
        QTest::addColumn<qint64>("poz");
        QTest::addColumn<qint64>("toPoz");
        QTest::addColumn<QString>("message");
        QTest::newRow("position 0") << qint64(0) << qint64(0) << "Pozitia aleasa este aiurea!";
        QTest::newRow("range backwards") << qint64(5) << qint64(2) << "Pozitia aleasa este aiurea!";
        QTest::newRow("no such position") << qint64(6) << qint64(0) << "Nu exista Pozitia aleasa!";
        QTest::newRow("no position in the range") << qint64(6) << qint64(9) << "Nu exista Pozitia aleasa!";
    }
    void refusals() {
        QFETCH(qint64, poz);
        QFETCH(qint64, toPoz);
        QFETCH(QString, message);
        m_reg->position(m_idvol, 5);
        RegisterPrintChoices c = choices(poz);
        c.toPoz = toPoz;
        const QString target = m_out.filePath("nimic.rtf");
        const CommandOutcome o = RegisterPrint::PrintPosition(*m_reg->db, c, target, false);
        QVERIFY(!o.done);
        QCOMPARE(o.message.text, message);
        QCOMPARE(o.message.field, QString("Pozitia0"));
        QVERIFY(!QFile::exists(target));
    }

    // The built-in templates are the generator's output, kept in the sources so they can be read.
    void builtInTemplatesAreGenerated_data() {
        QTest::addColumn<bool>("twoPages");
        QTest::newRow("RAModel.rtf") << false;
        QTest::newRow("RAModel2Pag.rtf") << true;
    }
    void builtInTemplatesAreGenerated() {
        QFETCH(bool, twoPages);
        const QString path = TestDirs::dataDir() + "/../../resources/templates/" + RegisterTemplate::fileName(twoPages);
        QVERIFY2(readAll(path) == RegisterTemplate::generate(twoPages),
                 "resources/templates is out of date: run build/tools/samples/register_sample --templates "
                 "resources/templates");
    }

    // LibreOffice reads the document, and names print as typed.
    void libreOfficeReadsNames() {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the document was not opened.");
        const qint64 idid = m_reg->position(m_idvol, 12);
        member(idid, 1, QString::fromUtf8("ŞTEFAN"), QString::fromUtf8("Ţ"), QString::fromUtf8("ĂNIŢA"));
        member(idid, 2, QString::fromUtf8("ȘTEFAN"), QString::fromUtf8("Ț"), QString::fromUtf8("Ioana"));
        const QString target = m_out.filePath("nume.rtf");
        QVERIFY(RegisterPrint::PrintPosition(*m_reg->db, choices(12, 15, true), target, false).done);
        QTemporaryDir profile;
        QProcess lo;
        lo.start(soffice, {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to",
                           "txt:Text (encoded):UTF8", "--outdir", m_out.path(), target});
        QVERIFY(lo.waitForFinished(120000));
        const QString text = QString::fromUtf8(readAll(m_out.filePath("nume.txt")));
        QVERIFY2(!text.isEmpty(), "LibreOffice wrote no text");
        QVERIFY(text.contains(QString::fromUtf8("ŞTEFAN Ţ. ĂNIŢA")));
        QVERIFY(text.contains(QString::fromUtf8("ȘTEFAN Ț. Ioana")));
    }
};

VELMORA_TEST(RegisterPrintTest)
#include "RegisterPrintTest.moc"
