#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "documents/StatisticalForm.h"
#include "editor/ChapterQuery.h"
#include "households/DemoRegister.h"
#include "register/Positions.h"
#include "reports/TExportXLSModel.h"
#include "reports/TotalsReport.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/reports/XlsxFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int kYear = 2012;

// Where the built-in workbook holds a marker: sheet (1-based), row and column.
struct Place {
    int sheet = 0;
    int row = 0;
    int column = 0;
};

Place placeOf(const QString& marker, int sheet) {
    const QString copy = ScratchFiles::UniqueTempFile(QStringLiteral("ModelTotalTest"), QStringLiteral(".xlsx"));
    ScratchFiles::ExtractResource(QStringLiteral(":/templates/ModelTotal.xlsx"), copy);
    TExportXLSModel t;
    Place p;
    if (t.OpenTemplate(copy)) {
        t.SelectSheet(sheet);
        for (int r = 1; r <= 200 && !p.row; ++r)
            for (int c = 1; c <= 12; ++c)
                if (t.CellText(r, c) == marker)
                    p = Place{sheet, r, c};
    }
    QFile::remove(copy);
    return p;
}

// The text the filled workbook shows where the template holds the marker.
QString shown(const QString& workbook, int sheet, const QString& marker) {
    const Place p = placeOf(marker, sheet);
    if (!p.row)
        return QStringLiteral("<no marker %1>").arg(marker);
    TExportXLSModel book;
    if (!book.OpenTemplate(workbook))
        return QStringLiteral("<unreadable>");
    book.SelectSheet(sheet);
    return book.CellText(p.row, p.column);
}

// What the filled form holds in the cell where its template has the placeholder: the template's
// rows are written one line each, so the same line and cell of the document hold the value.
QString formCell(const QString& document, const QString& placeholder) {
    QFile t(QStringLiteral(":/templates/RAgr.rtf"));
    QFile d(document);
    if (!t.open(QIODevice::ReadOnly) || !d.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    const QList<QByteArray> tl = t.readAll().split('\n');
    const QList<QByteArray> dl = d.readAll().split('\n');
    const QByteArray wanted = placeholder.toLatin1();
    // A row's cells, each ending in "\cell" (not the "\cellx" of its width).
    const auto split = [](const QByteArray& line) {
        QList<QByteArray> out;
        qsizetype from = 0;
        for (qsizetype at = line.indexOf("\\cell", from); at >= 0; at = line.indexOf("\\cell", from)) {
            if (line.mid(at, 6) != "\\cellx")
                out << line.mid(from, at - from);
            from = at + 5;
        }
        return out;
    };
    for (int i = 0; i < tl.size() && i < dl.size(); ++i) {
        if (!tl.at(i).contains(wanted))
            continue;
        const QList<QByteArray> templ = split(tl.at(i));
        const QList<QByteArray> doc = split(dl.at(i));
        for (int c = 0; c < templ.size() && c < doc.size(); ++c) {
            if (templ.at(c).contains(wanted)) {
                const QByteArray cell = doc.at(c);
                return QString::fromLatin1(cell.mid(cell.lastIndexOf(' ') + 1));
            }
        }
    }
    return QStringLiteral("<no placeholder %1>").arg(placeholder);
}

} // namespace

// The totals per chapter and the form R.AGR. on a small register: the choices of positions, the
// units of the sheets, the blanks for zeros, the buildings' counters and the form's holder groups.
class TotalsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;

    void set(const QString& table, const QString& field, qint64 idid, qint64 value, int year = kYear) {
        f->db->exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE IDID = ? AND ANUL = ?").arg(table, field),
                    {value, idid, year});
    }

    QString totals(const TotalsSelection& s) {
        const QString target = QDir(AppState::current().DataDir).filePath(QStringLiteral("Totaluri.xlsx"));
        const CommandOutcome o = TotalsReport::ComputeTotals(*f->db, kYear, s, target, false);
        if (!o.done)
            qWarning() << o.message.text;
        return o.done ? o.file : QString();
    }

private slots:
    void init() { f = std::make_unique<RegisterFixture>(); }
    void cleanup() { f.reset(); }

    void theChoiceOfPositionsDecidesWhatIsSummed_data() {
        QTest::addColumn<QString>("localit");
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QString>("loct1");
        QTest::addColumn<int>("volumes");
        QTest::newRow("every position") << QString() << 0 << "2.25" << 3;
        QTest::newRow("a locality") << "VALEA" << 0 << "1.55" << 2;
        QTest::newRow("a type") << QString() << 1 << "1.95" << 2;
        QTest::newRow("locality and type: 12 500 m.p. are 1.25 ha") << "VALEA" << 1 << "1.25" << 1;
        QTest::newRow("nothing there: a blank, not 0") << "DEAL" << 2 << "" << 0;
    }
    // Arable land in the locality (2a row 1, LOC) of three positions in two villages and two types;
    // another year's land never counts.
    void theChoiceOfPositionsDecidesWhatIsSummed() {
        QFETCH(QString, localit);
        QFETCH(int, tipra);
        QFETCH(QString, loct1);
        QFETCH(int, volumes);
        const qint64 a = f->position(f->volume("VALEA", 1, 1), 1);
        const qint64 b = f->position(f->volume("VALEA", 2, 1), 1);
        const qint64 c = f->position(f->volume("DEAL", 1, 1), 1);
        set("CAP2A", "LOC1", a, 12500);
        set("CAP2A", "LOC1", b, 3000);
        set("CAP2A", "LOC1", c, 7000);
        set("CAP2A", "LOC1", a, 990000, kYear - 1);
        TotalsSelection s;
        if (!localit.isEmpty())
            s.localit = localit;
        if (tipra)
            s.tipra = tipra;
        const QString book = totals(s);
        QVERIFY(!book.isEmpty());
        QCOMPARE(shown(book, 2, "#LOCT1"), loct1);
        QCOMPARE(shown(book, 2, "#INTRAT1"), QString()); // nothing typed there: a blank
        QCOMPARE(shown(book, 2, "[ANUL]"), QString::number(kYear));
        // The summary lists the volumes chosen, with the total of their positions under them.
        TExportXLSModel summary;
        QVERIFY(summary.OpenTemplate(book));
        QCOMPARE(summary.CellText(1, 1), QString());
        if (volumes > 0) {
            QCOMPARE(summary.CellText(9, 2), localit.isEmpty() ? QString("DEAL") : localit);
            QCOMPARE(summary.CellFormula(9 + volumes, 5), QStringLiteral("SUM(E9:E%1)").arg(8 + volumes));
        }
        QCOMPARE(summary.CellText(5, 1), localit.isEmpty() ? QString() : "Localitatea " + localit);
        QCOMPARE(summary.CellText(5, 4), tipra ? QStringLiteral("TIP %1").arg(tipra) : QString());
    }

    // Dwellings are counted by material code; an unknown code is "alte materiale" (5), never adobe (4).
    void dwellingsAreCountedByMaterial() {
        const qint64 a = f->position(f->volume("VALEA", 1, 1), 1);
        const qint64 b = f->position(f->volume("VALEA", 1, 1), 2);
        const qint64 c = f->position(f->volume("VALEA", 1, 1), 3);
        set("CAP11", "S1", a, 8000); // house a) of 80 m.p., material code 7
        set("CAP11", "S2", a, 7);
        set("CAP11", "S4", b, 5000); // house b) of 50 m.p., adobe
        set("CAP11", "S5", b, 4);
        set("CAP11", "S7", c, 3050); // house c) of 30.50 m.p., other materials
        set("CAP11", "S8", c, 5);
        set("CAP11", "S11", c, 2);    // a material without a house: not a dwelling
        set("CAP11", "S13", a, 4000); // a stable of 40 m.p.
        const QString book = totals({});
        QVERIFY(!book.isEmpty());
        const int sheet = 17;
        QCOMPARE(shown(book, sheet, "#T5"), "2");
        QCOMPARE(shown(book, sheet, "#S5"), "110.5");
        QCOMPARE(shown(book, sheet, "#T4"), "1");
        QCOMPARE(shown(book, sheet, "#S4"), "50");
        QCOMPARE(shown(book, sheet, "#T2"), "");
        QCOMPARE(shown(book, sheet, "#T6"), "1");
        QCOMPARE(shown(book, sheet, "#S6"), "40");
        QCOMPARE(shown(book, sheet, "[ANUL]"), QString::number(kYear));
    }

    // On the demo register, every marker cell of every chapter sheet, read back by openpyxl, is the
    // stored sum over the chosen positions divided by its scale, or a blank for 0.
    void everyMarkerHoldsTheStoredSum_data() {
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("every position") << false;
        QTest::newRow("the first locality, type 1") << true;
    }
    void everyMarkerHoldsTheStoredSum() {
        QFETCH(bool, narrowed);
        const QString python = XlsxFixture::pythonWithOpenpyxl();
        if (python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        DemoRegister::Options options;
        options.positions = 160;
        options.positionsPerVolume = 40;
        DemoRegister::generate(*f->db, options);
        // The demo has no machines or buildings: a few, in places the sums must find.
        f->db->exec("UPDATE CAP9 SET N1 = IDID % 3, N61 = 2 WHERE ANUL = ? AND IDID % 4 = 0", {kYear});
        f->db->exec("UPDATE CAP11 SET S1 = 5000 + IDID, S2 = IDID % 8, S13 = 1250 WHERE ANUL = ? AND IDID % 3 = 0",
                    {kYear});
        TotalsSelection s;
        ChapterQuery::Selection q;
        if (narrowed) {
            s.localit = f->db->scalar("SELECT MIN(LOCALIT) FROM VOLUME").toString();
            s.tipra = 1;
            q.localit = s.localit;
            q.tipra = 1;
        }
        const QString book = totals(s);
        QVERIFY(!book.isEmpty());
        const QString model = QDir(AppState::current().DataDir).filePath("ModelTotal.xlsx");
        QString error;
        const QJsonArray filled = XlsxFixture::readWithOpenpyxl(python, book, error).value("sheets").toArray();
        QVERIFY2(!filled.isEmpty(), qPrintable(error));
        const QJsonArray markers = XlsxFixture::readWithOpenpyxl(python, model, error).value("sheets").toArray();
        QVERIFY2(!markers.isEmpty(), qPrintable(error));
        QCOMPARE(filled.size(), 17);

        // Expected values from the chapter layer's own sums (a path of its own) and, for chapter 11,
        // from the rows themselves.
        QHash<QString, double> expected; // "sheet|marker"
        const QList<TotalsSheet>& sheets = TotalsQuery::sheets();
        for (const TotalsSheet& t : sheets) {
            const ChapterValues sums = ChapterQuery::sums(*f->db, *t.layout, kYear, q);
            for (int r = 0; r < t.layout->rows.size(); ++r)
                for (const TotalsColumn& c : t.columns)
                    expected[t.sheet + '|' + TotalsSheet::marker(c, r + 1)] =
                        double(sums.number(t.layout->rows.at(r).code, c.field)) / double(c.scale);
        }
        QString where = "WHERE C.ANUL = ?";
        QVariantList params{kYear};
        if (narrowed) {
            where += " AND V.LOCALIT = ? AND V.TIPRA = 1";
            params << *s.localit;
        }
        Cursor c = f->db->query("SELECT C.* FROM CAP11 C JOIN IDENTIFICARE I ON I.IDID = C.IDID JOIN VOLUME V ON "
                                "V.IDVOL = I.IDVOL " +
                                    where,
                                params);
        QList<double> count(12, 0), area(12, 0);
        while (c.next()) {
            for (int k = 1; k <= 4; ++k) {
                const qint64 m2 = c.integer(QStringLiteral("S%1").arg(3 * k - 2));
                const qint64 code = c.integer(QStringLiteral("S%1").arg(3 * k - 1));
                const int at = (code >= 1 && code <= 5 ? int(code) : 5) - 1;
                if (m2 > 0) {
                    count[at] += 1;
                    area[at] += m2;
                }
            }
            for (int r = 13; r <= 19; ++r) {
                const qint64 m2 = c.integer(QStringLiteral("S%1").arg(r));
                if (m2 > 0) {
                    count[r - 8] += 1;
                    area[r - 8] += m2;
                }
            }
        }
        for (int k = 0; k < 12; ++k) {
            expected[QStringLiteral("Cap.11|#T%1").arg(k + 1)] = count[k];
            expected[QStringLiteral("Cap.11|#S%1").arg(k + 1)] = area[k] / 100;
        }

        int compared = 0;
        int nonZero = 0;
        static const QRegularExpression marker("^#[A-Z]+[0-9]+$");
        for (int i = 1; i < markers.size(); ++i) {
            const QJsonObject ms = markers.at(i).toObject();
            const QString title = ms.value("title").toString();
            const QJsonObject cells = ms.value("cells").toObject();
            const QJsonObject out = filled.at(i).toObject().value("cells").toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                const QString m = it.value().toString();
                if (!marker.match(m).hasMatch())
                    continue;
                const QString key = title + '|' + m;
                QVERIFY2(expected.contains(key), qPrintable(key));
                const double want = expected.value(key);
                const QJsonValue got = out.value(it.key());
                if (want == 0) {
                    QVERIFY2(got.toString() == " ", qPrintable(key + " holds " + got.toVariant().toString()));
                } else {
                    QVERIFY2(
                        got.isDouble() && qAbs(got.toDouble() - want) < 1e-9,
                        qPrintable(QStringLiteral("%1: %2, not %3").arg(key, got.toVariant().toString()).arg(want)));
                    ++nonZero;
                }
                ++compared;
            }
        }
        QCOMPARE(compared, expected.size());
        QVERIFY(nonZero > 50); // the demo's land and animals, the machines and buildings put here
    }

    // The form's holder groups: type 1, type 2, types 3 and 4; cancelled positions and other years
    // left out; areas in square metres with two decimals; the county as its two-digit place.
    void theFormCountsByHolder() {
        const qint64 v1 = f->volume("VALEA", 1, 1, 200);
        const qint64 v2 = f->volume("VALEA", 2, 1);
        const qint64 v3 = f->volume("VALEA", 3, 1);
        const qint64 v4 = f->volume("VALEA", 4, 1);
        QList<qint64> type1;
        {
            Database::Transaction tx(*f->db);
            for (int p = 1; p <= 120; ++p)
                type1 << Positions::CreatePosition(*f->db, v1, p, 0, "0", p <= 3 ? "DA" : "NU");
            tx.commit();
        }
        const QList<qint64> type2 = f->positions(v2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        f->positions(v3, {1, 2});
        const qint64 firm = f->position(v4, 1);
        set("CAP9", "N1", type1.at(10), 1); // small tractors
        set("CAP9", "N1", type1.at(11), 2);
        set("CAP9", "N1", firm, 1);
        set("CAP9", "N1", type1.at(0), 5);             // a cancelled position's tractors
        set("CAP9", "N1", type1.at(12), 4, kYear + 1); // another year's
        f->db->exec("DELETE FROM CAP9 WHERE IDID = ? AND ANUL = ?", {type1.at(13), kYear}); // no row this year
        // A position whose cancel mark was left empty (as an import may leave it) is not cancelled.
        f->db->exec("UPDATE IDENTIFICARE SET ANULAT = NULL WHERE IDID = ?", {firm});
        set("CAP11", "S13", type2.at(0), 4000); // stables of 40.00 and 12.50 m.p.
        set("CAP11", "S13", type2.at(1), 1250);
        AdminSettings admin = AdminSettings::load();
        admin.Comuna = "VALEA MARE";
        admin.Judet = 0;
        admin.save();

        const QString target = QDir(AppState::current().DataDir).filePath("RAGR.rtf");
        const CommandOutcome o = StatisticalForm::WriteStatisticalForm(*f->db, kYear, target, false);
        QVERIFY2(o.done, qPrintable(o.message.text));
        const QList<QPair<QString, QString>> cells = {
            {"[001]", "117"}, {"[002]", "10"},  {"[003]", "3"},      {"[C1L1]", "3"},    {"[C2L1]", "0"},
            {"[C3L1]", "1"},  {"[C1L61]", "0"}, {"[C2R1]", "52.50"}, {"[C1R1]", "0.00"}, {"[C3R5]", "0.00"},
        };
        for (const auto& [placeholder, value] : cells)
            QCOMPARE(formCell(o.file, placeholder), value);
        QFile doc(o.file);
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QByteArray text = doc.readAll();
        QVERIFY(text.contains("Judetul ALBA"));
        QVERIFY(text.contains("Cod judet: 01"));
        QVERIFY(text.contains("Anul: 2012"));
        QVERIFY(!text.contains("[C")); // every placeholder filled
    }
};

VELMORA_TEST(TotalsTest)
#include "TotalsTest.moc"
