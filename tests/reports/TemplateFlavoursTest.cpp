#include "app/AppState.h"
#include "app/Platform.h"
#include "app/Templates.h"
#include "reports/MemberList.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"
#include "tests/reports/XlsxFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

extern const QByteArray kPrefixedSheet;
extern const QStringList kPrefixedTexts;
extern const QByteArray kListSheet;
extern const QStringList kListTexts;
extern const QByteArray kBrokenSheet;

namespace {

const QList<QVariantList> kRecords{
    {QStringLiteral("Popescu Ion"), 150.4}, {QStringLiteral("Ionescu"), 0}, {QStringLiteral("Vasile"), 7}};

QJsonObject onlySheet(const QJsonObject& book) {
    return book.value("sheets").toArray().first().toObject();
}

QStringList texts(const QJsonArray& a) {
    QStringList out;
    for (const QJsonValue v : a)
        out << v.toString();
    return out;
}

// "C4" for one row, "C4:C6" for several.
QString area(const QString& column, int first, int last) {
    return first == last ? column + QString::number(first)
                         : QStringLiteral("%1%2:%1%3").arg(column).arg(first).arg(last);
}

// The workbook as LibreOffice computes it, as the lines of a CSV of its first sheet; empty
// when LibreOffice is not installed.
QStringList computedByLibreOffice(const QString& path, const QString& work, QString& error) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QProcess lo;
    lo.start(soffice, {"-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to",
                       "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", work + "/csv", path});
    if (!lo.waitForFinished(180000)) {
        error = QStringLiteral("LibreOffice did not finish");
        return {};
    }
    QFile csv(work + "/csv/" + QFileInfo(path).completeBaseName() + ".csv");
    if (!csv.open(QIODevice::ReadOnly)) {
        error = QString::fromUtf8(lo.readAllStandardError());
        return {};
    }
    QStringList lines = QString::fromUtf8(csv.readAll()).split('\n');
    for (QString& l : lines)
        l = l.trimmed();
    return lines;
}

} // namespace

// Templates as town halls bring them: ours saved again by LibreOffice and by openpyxl, a
// list written by openpyxl with what users add to lists (conditional formats, validations, a
// table, notes, drawn shapes, _xlfn. functions, array formulas) and the same list saved by
// LibreOffice (tests/data/make_templates.py made them), and parts written with a namespace
// prefix. Each is filled with 0, 1 and 3 records and read back by readers that are not ours.
class TemplateFlavoursTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_python;

    QString flavour(const QString& name) const {
        return QDir(TestDirs::dataDir()).filePath(QStringLiteral("templates/") + name + QStringLiteral(".xlsx"));
    }

    QString fill(const QString& templatePath, const QString& title, const QStringList& columns,
                 const QList<QVariantList>& rows, const QString& outName) {
        QList<QPair<QString, QString>> markers;
        for (const char* marker : {"#TITLU", "#POZITIA", "#LOCALITATEA", "#TIPUL", "#VOLUMUL", "#COMUNA", "#JUDET"})
            markers.append({QLatin1String(marker), title});
        return XlsxFixture::fillList(templatePath, m_dir.filePath(outName), markers, columns, rows);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_python = XlsxFixture::pythonWithOpenpyxl();
        Platform::setOpener([](const QString&) { return true; });
    }
    void cleanupTestCase() { Platform::setOpener({}); }

    void fillsListsSavedElsewhere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        for (const char* name : {"Lista-openpyxl", "Lista-libreoffice"})
            for (const int n : {0, 1, 3})
                QTest::addRow("%s, %d records", name, n) << QString::fromLatin1(name) << n;
    }
    // Rows, formulas, formats, validations, the table, notes and shapes follow the records;
    // the total of the detail row alone stays a valid range with no records.
    void fillsListsSavedElsewhere() {
        if (m_python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        QFETCH(QString, name);
        QFETCH(int, n);
        QString error;
        const QJsonObject before = XlsxFixture::readWithOpenpyxl(m_python, flavour(name), error);
        QVERIFY2(!before.isEmpty(), qPrintable(error));
        const QString path = fill(flavour(name), QStringLiteral("Lista de proba"), {"NUME", "SUP"}, kRecords.mid(0, n),
                                  QStringLiteral("%1-%2").arg(name).arg(n));
        QVERIFY(!path.isEmpty());
        const QJsonObject book = XlsxFixture::readWithOpenpyxl(m_python, path, error);
        const QJsonObject sheet = onlySheet(book);
        QVERIFY2(!sheet.isEmpty(), qPrintable(error));
        const QJsonObject cells = sheet.value("cells").toObject();
        // The total refers to the detail row alone: with no records an empty row stays for it.
        const int used = std::max(n, 1);
        const int last = 3 + used, total = 4 + used;
        QCOMPARE(cells.value("A1").toString(), QStringLiteral("Lista de proba"));
        for (int k = 0; k < n; ++k) {
            const QString r = QString::number(4 + k);
            QCOMPARE(cells.value("A" + r).toInt(), k + 1);
            QCOMPARE(cells.value("B" + r).toString(), kRecords[k][0].toString());
            QCOMPARE(cells.value("D" + r).toString(), "=C" + r + "*2");
            QCOMPARE(cells.value("F" + r).toString(), "=_xlfn.CONCAT(B" + r + ",\"!\")");
            QCOMPARE(cells.value("G" + r).toString(), "=ROUND(C" + r + ",0)");
            QVERIFY2(QStringList({"G" + r, "G" + r + ":G" + r})
                         .contains(sheet.value("arrays").toObject().value("G" + r).toString()),
                     qPrintable(sheet.value("arrays").toObject().value("G" + r).toString()));
        }
        if (n == 0)
            for (const char* c : {"A4", "B4", "C4", "D4", "F4", "G4"})
                QVERIFY2(!cells.contains(c), c);
        const QString t = QString::number(total);
        QCOMPARE(cells.value("B" + t).toString(), QStringLiteral("Total"));
        QCOMPARE(cells.value("C" + t).toString(), QStringLiteral("=SUM(C4:C%1)").arg(last));
        QCOMPARE(cells.value("D" + t).toString(), QStringLiteral("=SUM(D3:D%1)").arg(last));
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString v = it.value().toString();
            QVERIFY2(!v.contains("#REF!") && !v.contains("_x005F_") && !v.startsWith('%') &&
                         !(v.startsWith('#') && v != "#TITLU"),
                     qPrintable(it.key() + ": " + v));
        }
        QCOMPARE(texts(sheet.value("merged").toArray()),
                 QStringList({"A1:D1", "A" + QString::number(total + 1) + ":B" + QString::number(total + 1)}));
        QCOMPARE(texts(sheet.value("conditional").toArray()), QStringList{area("C", 4, last)});
        QCOMPARE(texts(sheet.value("validations").toArray()), QStringList{area("B", 4, last)});
        QCOMPARE(sheet.value("tables").toObject().value("Lista").toString(), QStringLiteral("A3:G%1").arg(last));
        QCOMPARE(sheet.value("comments").toObject().keys(), QStringList{"A" + QString::number(total + 1)});
        // Shapes below the list move down with it.
        const QJsonArray anchorsBefore = before.value("anchors").toArray();
        const QJsonArray anchors = book.value("anchors").toArray();
        QCOMPARE(anchors.size(), anchorsBefore.size());
        for (qsizetype i = 0; i < anchors.size(); ++i)
            for (qsizetype j = 0; j < 2; ++j)
                QCOMPARE(anchors[i].toArray()[j].toInt(), anchorsBefore[i].toArray()[j].toInt() + used - 1);

        // LibreOffice computes every formula: no unknown function, no lost reference.
        QTemporaryDir work;
        const QStringList computed = computedByLibreOffice(path, work.path(), error);
        if (computed.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            return;
        }
        for (int k = 0; k < n; ++k) {
            const QStringList row = computed.value(3 + k).split(',');
            const double sup = kRecords[k][1].toDouble();
            QCOMPARE(row.value(3).toDouble(), sup * 2);
            QCOMPARE(row.value(5), kRecords[k][0].toString() + "!");
            QCOMPARE(row.value(6).toDouble(), double(qRound(sup)));
        }
        double sum = 0;
        for (int k = 0; k < n; ++k)
            sum += kRecords[k][1].toDouble();
        const QStringList totalRow = computed.value(total - 1).split(',');
        QCOMPARE(totalRow.value(2).toDouble(), sum);
        QVERIFY2(!computed.join('\n').contains('#') && !computed.join('\n').contains("Err:"),
                 qPrintable(computed.join('\n')));
    }

    void fillsOurTemplateSavedElsewhere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        for (const char* name : {"RapC2b-openpyxl", "RapC2b-libreoffice"})
            for (const int n : {0, 1, 3})
                QTest::addRow("%s, %d records", name, n) << QString::fromLatin1(name) << n;
    }
    // Our parcel list saved by another program: every record is there, the totals under the
    // list cover them, no marker is left.
    void fillsOurTemplateSavedElsewhere() {
        if (m_python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        QFETCH(QString, name);
        QFETCH(int, n);
        const QStringList columns{"RAND",  "TARLA",     "NRTARLA", "NRPARC", "NRCAD", "CATEGTXT", "BLOCF", "ACT",
                                  "NRACT", "DATAELIBT", "SUPIN",   "SUPEX",  "VECN",  "VECS",     "VECE",  "VECV"};
        QList<QVariantList> parcels;
        for (const auto& [tarla, supin, supex] :
             QList<std::tuple<QString, int, int>>{{"Lunca", 1000, 0}, {"Deal", 0, 2500}, {"Vale", 300, 200}}) {
            QVariantList v;
            for (const QString& c : columns)
                v << QVariant(c.toLower());
            v[0] = parcels.size() + 1;
            v[1] = tarla;
            v[9] = QDate(2001, 5, 3);
            v[10] = supin;
            v[11] = supex;
            parcels << v;
        }
        const QString path = fill(flavour(name), QStringLiteral("41"), columns, parcels.mid(0, n),
                                  QStringLiteral("%1-%2").arg(name).arg(n));
        QVERIFY(!path.isEmpty());
        QString error;
        const QJsonObject sheet = onlySheet(XlsxFixture::readWithOpenpyxl(m_python, path, error));
        QVERIFY2(!sheet.isEmpty(), qPrintable(error));
        const QJsonObject cells = sheet.value("cells").toObject();
        QStringList found;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString v = it.value().toString();
            QVERIFY2(!v.contains("#REF!") && !v.startsWith('%') && !v.startsWith('#'), qPrintable(it.key() + ": " + v));
            if (v == "Lunca" || v == "Deal" || v == "Vale")
                found << v;
        }
        QCOMPARE(found.size(), n);
        QTemporaryDir work;
        const QStringList computed = computedByLibreOffice(path, work.path(), error);
        if (computed.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            return;
        }
        const QString all = computed.join('\n');
        QVERIFY2(!all.contains("#REF") && !all.contains("Err:"), qPrintable(all));
        // The totals under the list cover every record.
        if (n == 3)
            QVERIFY2(all.contains("TOTAL,,,,,,,,,,\"1,300\",\"2,700\""), qPrintable(all));
    }

    void fillsPrefixedParts_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("no records") << 0;
        QTest::newRow("one record") << 1;
        QTest::newRow("three records") << 3;
    }
    // Parts whose elements carry a prefix: the texts and rows we add carry it too, so other
    // readers see them.
    void fillsPrefixedParts() {
        if (m_python.isEmpty())
            QSKIP("python3 with openpyxl (Debian package python3-openpyxl) is not installed");
        QFETCH(int, n);
        const QString templatePath = XlsxFixture::write(m_dir.filePath(QStringLiteral("prefixed%1.xlsx").arg(n)),
                                                        {{"Lista", kPrefixedSheet}}, kPrefixedTexts, {}, "x:");
        const QString path = fill(templatePath, QStringLiteral("Lista de proba"), {"NUME", "SUP"}, kRecords.mid(0, n),
                                  QStringLiteral("prefixed-out%1").arg(n));
        QVERIFY(!path.isEmpty());
        QString error;
        const QJsonObject sheet = onlySheet(XlsxFixture::readWithOpenpyxl(m_python, path, error));
        QVERIFY2(!sheet.isEmpty(), qPrintable(error));
        const QJsonObject cells = sheet.value("cells").toObject();
        QCOMPARE(cells.value("A1").toString(), QStringLiteral("Lista de proba"));
        for (int k = 0; k < n; ++k) {
            const QString r = QString::number(2 + k);
            QCOMPARE(cells.value("A" + r).toInt(), k + 1);
            QCOMPARE(cells.value("B" + r).toString(), kRecords[k][0].toString());
            QCOMPARE(cells.value("C" + r).toString(), "=_xlfn.CONCAT(B" + r + ",\"!\")");
        }
        const QString total = QString::number(2 + n);
        QCOMPARE(cells.value("A" + total).toString(), QStringLiteral("Total"));
        QCOMPARE(cells.value("B" + total).toString(), QStringLiteral("=COUNTA(B1:B%1)").arg(std::max(1, 1 + n)));
        QCOMPARE(texts(sheet.value("merged").toArray()), QStringList{"A1:C1"});
    }

    void refusesDamagedTemplates_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("texts part named but missing") << "no sst";
        QTest::newRow("not a zip") << "not zip";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("sheet not well-formed") << "broken sheet";
        QTest::newRow("sheet part missing") << "no sheet";
        QTest::newRow("workbook part missing") << "no workbook";
    }
    // A damaged template ends in a Romanian message, never in a crash or a half-written report.
    void refusesDamagedTemplates() {
        QFETCH(QString, damage);
        const QString path = m_dir.filePath("damaged-" + damage + ".xlsx");
        const QByteArray sheet = damage == "broken sheet" ? kBrokenSheet : kListSheet;
        XlsxFixture::write(path, {{"Lista", sheet}}, kListTexts, {}, {}, [&](XlsxPack::Parts& parts) {
            const std::string drop = damage == "no sst"        ? "xl/sharedStrings.xml"
                                     : damage == "no sheet"    ? "xl/worksheets/sheet1.xml"
                                     : damage == "no workbook" ? "xl/workbook.xml"
                                                               : "";
            std::erase_if(parts, [&](const auto& p) { return p.first == drop; });
        });
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        if (damage == "not zip" || damage == "truncated") {
            f.resize(0);
            f.seek(0);
            f.write(damage == "not zip" ? QByteArray("Lista\tSuprafata\n") : bytes.left(bytes.size() / 2));
        }
        f.close();
        AppState::current().ProgramDir = m_dir.filePath("damaged-out");
        QDir().mkpath(AppState::current().ProgramDir);
        TExportXLSModel model;
        bool saved = model.OpenTemplate(path);
        if (saved) {
            ListReportRows rows({"NUME", "SUP"}, kRecords);
            model.FillRowsFromDataset(rows);
            saved = model.SaveAndOpen(false);
        }
        QVERIFY2(!saved, "a damaged template gave a report");
        QVERIFY(!model.errorString().isEmpty());
        for (const char* english : {"Not a zip", "Premature", "No such", "Invalid", "error", "Error"})
            QVERIFY2(!model.errorString().contains(QLatin1String(english)), qPrintable(model.errorString()));
    }

    void offersTheBuiltInTemplateBack_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("put back") << true;
        QTest::newRow("left as it is") << false;
    }
    // A damaged template of the data folder: the clerk is asked whether to put the built-in
    // one back; the damaged file is kept as "<name>.bak" and the list is made at once.
    void offersTheBuiltInTemplateBack() {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        AppState::current().DataDir = dir.path();
        AppState::current().ProgramDir = dir.path();
        const QString path = dir.filePath("RapC1.xlsx");
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("PK\x03\x04 deteriorat");
        damaged.close();
        QStringList asked;
        const Ask ask = [&](const UserMessage& q) {
            asked << q.text;
            return yes;
        };
        PositionRow position;
        position.volume.localit = "Deal";
        const CommandOutcome r = MemberList::write(position, {}, false, ask);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("RapC1.xlsx.bak") && asked[0].contains("Pun la loc"), qPrintable(asked[0]));
        QCOMPARE(r.done, yes);
        QCOMPARE(QFile::exists(path + ".bak"), yes);
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll() == "PK\x03\x04 deteriorat", !yes);
        if (!yes)
            QVERIFY2(r.message.text.contains("Redenumiti sau stergeti"), qPrintable(r.message.text));
    }
};

VELMORA_TEST(TemplateFlavoursTest)
#include "TemplateFlavoursTest.moc"
