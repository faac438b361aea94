// Times one parcel list of 20,000 rows: OpenTemplate + FillRowsFromDataset (16 columns, the
// parcel list's) + save, on the built-in "RapC2b" template. When python3 with openpyxl is
// there, sets beside it the time openpyxl needs to write the same rows to a new workbook.
//
//   report_bench [rows] [--no-openpyxl] [--no-totals] [--positions N]
//
// Then prints the register on its legal form from a made-up register of N positions (20,000 by
// default): one position (full form, 14 parcels and 10 members), a volume of 100 positions into
// one document, and the same position filled key after key, as the slow way would.

#include "app/AppState.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
#include "documents/PlaceholderFill.h"
#include "documents/RegisterPrint.h"
#include "documents/RegisterTemplate.h"
#include "households/DemoRegister.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

const QStringList kColumns{"RAND",  "TARLA",     "NRTARLA", "NRPARC", "NRCAD", "CATEGTXT", "BLOCF", "ACT",
                           "NRACT", "DATAELIBT", "SUPIN",   "SUPEX",  "VECN",  "VECS",     "VECE",  "VECV"};

// The same made-up rows on both sides: row i of a register's parcels.
const char kPythonWriter[] = R"(
import sys, time, datetime, openpyxl
n = int(sys.argv[1]); path = sys.argv[2]
t = time.monotonic()
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["RAND","TARLA","NRTARLA","NRPARC","NRCAD","CATEGTXT","BLOCF","ACT","NRACT","DATAELIBT","SUPIN","SUPEX","VECN","VECS","VECE","VECV"])
base = datetime.date(2010, 1, 1)
for i in range(n):
    ws.append([i % 40 + 1, "Tarla Lunca %d" % (i % 97), str(i % 50), "%d/%d" % (i % 300, i % 7), "CAD%06d" % i, "Arabil",
               "B%d" % (i % 12), "Titlu de proprietate", "TP%05d" % (i % 9000), base + datetime.timedelta(days=i % 1500),
               (i * 37) % 5000 if i % 3 else None, (i * 53) % 20000 + 1, "Popescu Ion %d" % (i % 211), "Drum de exploatare",
               "Ionescu Maria %d" % (i % 173), "Canal"])
wb.save(path)
print(int((time.monotonic() - t) * 1000))
)";

bool row(qsizetype i, QVariantList& v) {
    v = {qlonglong(i % 40 + 1),
         QStringLiteral("Tarla Lunca %1").arg(i % 97),
         QString::number(i % 50),
         QStringLiteral("%1/%2").arg(i % 300).arg(i % 7),
         QStringLiteral("CAD%1").arg(i, 6, 10, QLatin1Char('0')),
         QStringLiteral("Arabil"),
         QStringLiteral("B%1").arg(i % 12),
         QStringLiteral("Titlu de proprietate"),
         QStringLiteral("TP%1").arg(i % 9000, 5, 10, QLatin1Char('0')),
         QDate(2010, 1, 1).addDays(i % 1500),
         qlonglong(i % 3 ? (i * 37) % 5000 : 0),
         qlonglong((i * 53) % 20000 + 1),
         QStringLiteral("Popescu Ion %1").arg(i % 211),
         QStringLiteral("Drum de exploatare"),
         QStringLiteral("Ionescu Maria %1").arg(i % 173),
         QStringLiteral("Canal")};
    return true;
}

QString pythonWithOpenpyxl() {
    for (const QString& python :
         {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (python.isEmpty())
            continue;
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitCode() == 0)
            return python;
    }
    return {};
}

double percentile(QList<double> ms, double p) {
    std::sort(ms.begin(), ms.end());
    const auto i = static_cast<qsizetype>(p / 100.0 * static_cast<double>(ms.size() - 1) + 0.5);
    return ms.at(std::clamp<qsizetype>(i, 0, ms.size() - 1));
}

void timed(const QString& what, int times, const std::function<void()>& work) {
    QList<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < times; ++i) {
        clock.start();
        work();
        ms << static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    out << QString("%1  n=%2  p50 %3 ms  p99 %4 ms  max %5 ms")
               .arg(what, -46)
               .arg(ms.size(), 5)
               .arg(percentile(ms, 50), 8, 'f', 3)
               .arg(percentile(ms, 99), 8, 'f', 3)
               .arg(*std::max_element(ms.cbegin(), ms.cend()), 8, 'f', 3)
        << Qt::endl;
}

// The printed register on a made-up register of `positions` positions.
int benchRegisterPrint(const QString& folder, int positions) {
    AppState& state = AppState::current();
    state.DataDir = folder + QStringLiteral("/Data");
    state.WindowsDir = folder + QStringLiteral("/win");
    QDir().mkpath(state.DataDir);
    Database db(state.DataDir);
    TableCreator::createMissingTables(db);
    QElapsedTimer made;
    made.start();
    DemoRegister::Options options;
    options.positions = positions;
    DemoRegister::generate(db, options);
    out << "register of " << positions << " positions made in " << made.elapsed() << " ms" << Qt::endl;

    // The first volume with at least 100 positions; its first position gets 10 members and 14
    // parcels in 2012.
    Cursor c = db.query("SELECT V.LOCALIT, V.TIPRA, V.VOLUM, MIN(I.POZ) AS FIRSTPOZ, MIN(I.IDID) AS FIRSTID "
                        "FROM VOLUME V JOIN IDENTIFICARE I ON I.IDVOL = V.IDVOL GROUP BY V.IDVOL "
                        "HAVING COUNT(*) >= 100 ORDER BY V.IDVOL LIMIT 1");
    if (!c.next()) {
        out << "print register: no volume of 100 positions" << Qt::endl;
        return 1;
    }
    RegisterPrintChoices choices;
    choices.localit = c.text("LOCALIT");
    choices.tipra = c.integer("TIPRA");
    choices.volum = c.integer("VOLUM");
    choices.poz = c.integer("FIRSTPOZ");
    choices.year = 2012;
    const qint64 idid = RegisterPrint::positions(db, choices).value(0).first;
    db.exec("DELETE FROM CAP1 WHERE IDID = ? AND ANUL = 2012", {idid});
    db.exec("DELETE FROM CAP2B WHERE IDID = ? AND ANUL = 2012", {idid});
    for (int n = 1; n <= 10; ++n)
        db.insert("CAP1", {{"IDID", idid},
                           {"ANUL", 2012},
                           {"RAND", n},
                           {"NUME", "POPESCU"},
                           {"INIT", "I"},
                           {"PRENUME", QStringLiteral("Ion %1").arg(n)},
                           {"CNP", "1800101123456"},
                           {"CODSEX", "1"},
                           {"COD", n == 1 ? "1" : "3"},
                           {"DENUM", n == 1 ? "cap de gospodarie" : "fiu"},
                           {"DATAN", "1980-01-01"}});
    for (int n = 1; n <= 14; ++n)
        db.insert("CAP2B", {{"IDID", idid},
                            {"ANUL", 2012},
                            {"RAND", n},
                            {"TARLA", QStringLiteral("Lunca %1").arg(n)},
                            {"NRTARLA", "12"},
                            {"NRPARC", QString::number(n)},
                            {"CATEG", 1},
                            {"SUPEX", 12345 * n},
                            {"ACT", "TP"},
                            {"NRACT", "123"},
                            {"DATAELIB", "2008-03-03"}});

    const QString target = folder + QStringLiteral("/Registru.rtf");
    bool ok = true;
    timed(QStringLiteral("print register, one position"), 20,
          [&] { ok = RegisterPrint::PrintPosition(db, choices, target, false).done && ok; });
    RegisterPrintChoices volume = choices;
    volume.toPoz = choices.poz + 99;
    timed(QStringLiteral("print register, volume of 100 positions"), 3,
          [&] { ok = RegisterPrint::PrintPosition(db, volume, target, false).done && ok; });
    // The same position, every placeholder searched for in every line.
    const QList<QByteArray> lines = RegisterTemplate::generate(false).split('\n');
    timed(QStringLiteral("print register, key by key"), 3, [&] {
        PlaceholderFill fill;
        for (const auto& [key, value] : RegisterPrint::gather(db, idid, choices).pairs)
            fill.add(key.toLatin1(), RegisterPrint::rtfText(value));
        QByteArray document;
        for (const QByteArray& line : lines)
            document += fill.keyByKey(line) + '\n';
        QFile f(target);
        ok = f.open(QIODevice::WriteOnly) && f.write(document) == document.size() && ok;
    });
    if (!ok)
        out << "print register: a print failed" << Qt::endl;
    return ok ? 0 : 1;
}

// One certificate with every chapter box ticked, issued over and over for a household with parcels
// and animals of a demo register of `positions` households: the median of the issues.
void certificateBench(int positions) {
    QTemporaryDir tmp;
    AppState& state = AppState::current();
    const QString oldData = state.DataDir;
    const QString oldWindows = state.WindowsDir;
    state.DataDir = tmp.filePath(QStringLiteral("Data"));
    state.WindowsDir = tmp.filePath(QStringLiteral("win"));
    QDir().mkpath(state.DataDir);
    {
        Database db(state.DataDir);
        TableCreator::createMissingTables(db);
        DemoRegister::Options options;
        options.positions = positions;
        DemoRegister::generate(db, options);
        CertificateTypes::Definition all{QStringLiteral("COMPLETA"), QStringLiteral("APIA"), 2, {}};
        for (int box = 1; box <= CertificateTypes::Boxes; ++box)
            all.boxes << box;
        const CommandOutcome defined = CertificateTypes::define(db, all);
        CertificateRequest r;
        r.idid = db.scalar(QStringLiteral("SELECT b.IDID FROM CAP2B b JOIN CAP7 a ON a.IDID = b.IDID AND a.ANUL = "
                                          "b.ANUL WHERE b.ANUL = 2012 AND a.SEMI1 > 0 GROUP BY b.IDID ORDER BY "
                                          "COUNT(*) DESC LIMIT 1"))
                     .toLongLong();
        r.year = 2012;
        r.type = all.name;
        r.model = defined.file;
        r.date = QDate(2012, 3, 12);
        r.receiptDate = r.date;
        r.holders = CertificateIssue::holders(db, r.idid, r.year);
        r.holder = r.holders.value(0);
        r.purpose = all.purpose;
        r.draftedBy = QStringLiteral("Bench");
        int number = 0;
        bool failed = false;
        timed(QStringLiteral("issue certificate, all chapters"), 21, [&] {
            r.number = ++number;
            const CommandOutcome issued = CertificateIssue::issue(db, r);
            if (!issued.done && !failed) {
                out << "issue certificate: " << issued.message.text << Qt::endl;
                failed = true;
            }
        });
    }
    state.DataDir = oldData;
    state.WindowsDir = oldWindows;
}

} // namespace

int benchTotals(int positions); // TotalsBench.cpp
int benchLists(int positions,
               const std::function<void(const QString&, int, const std::function<void()>&)>& timed); // ListBench.cpp

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool rowsGiven = argc > 1 && !QString::fromLocal8Bit(argv[1]).startsWith(QLatin1Char('-'));
    const qsizetype rows = rowsGiven ? QString::fromLocal8Bit(argv[1]).toLongLong() : 20000;
    QTemporaryDir tmp;
    AppState::current().ProgramDir = tmp.path();
    const QString templ = tmp.filePath(QStringLiteral("RapC2b.xlsx"));
    if (!QFile::copy(QStringLiteral(":/templates/RapC2b.xlsx"), templ)) {
        out << "the built-in template RapC2b.xlsx is missing" << Qt::endl;
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    TExportXLSModel model;
    if (!model.OpenTemplate(templ)) {
        out << "cannot open the template: " << model.errorString() << Qt::endl;
        return 1;
    }
    const qint64 opened = clock.elapsed();
    GeneratedReportRows records(kColumns, [rows](qsizetype i, QVariantList& v) { return i < rows && row(i, v); });
    const qsizetype written = model.FillRowsFromDataset(records);
    const qint64 filled = clock.elapsed();
    if (!model.SaveAndOpen(false)) {
        out << "cannot save: " << model.errorString() << Qt::endl;
        return 1;
    }
    const qint64 ms = clock.elapsed();
    out << "open " << opened << " ms, fill " << filled - opened << " ms, save " << ms - filled << " ms" << Qt::endl;
    out << "fill " << written << " rows x " << kColumns.size() << " columns into RapC2b.xlsx ("
        << QFileInfo(model.lastReport()).size() / 1024 << " KB): " << ms << " ms" << Qt::endl;
    // The totals per chapter and the form R.AGR. on a register of --positions N (20,000) positions.
    if (!app.arguments().contains(QStringLiteral("--no-totals"))) {
        const qsizetype at = app.arguments().indexOf(QStringLiteral("--positions"));
        if (benchTotals(at > 0 ? app.arguments().value(at + 1).toInt() : 20000) != 0)
            return 1;
    }
    const qsizetype positionsAt = app.arguments().indexOf(QStringLiteral("--positions"));
    const int positions = positionsAt > 0 ? app.arguments().value(positionsAt + 1).toInt() : 20000;
    if (benchRegisterPrint(tmp.path(), positions > 0 ? positions : 20000) != 0)
        return 1;
    certificateBench(positions > 0 ? positions : 20000);
    // The repertory and a list by conditions on the same number of positions.
    if (benchLists(positions > 0 ? positions : 20000, timed) != 0)
        return 1;

    const QString python = app.arguments().contains(QStringLiteral("--no-openpyxl")) ? QString() : pythonWithOpenpyxl();
    if (python.isEmpty()) {
        out << "openpyxl: not run (not asked, or the Debian package python3-openpyxl is missing)" << Qt::endl;
        return 0;
    }
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kPythonWriter), QString::number(rows),
                     tmp.filePath(QStringLiteral("openpyxl.xlsx"))});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        out << "openpyxl: failed: " << p.readAllStandardError() << Qt::endl;
        return 0;
    }
    const qint64 py = p.readAllStandardOutput().trimmed().toLongLong();
    out << "openpyxl write " << rows << " rows x " << kColumns.size() << " columns: " << py << " ms" << Qt::endl;
    out << "ratio: " << QString::number(py > 0 ? double(ms) / double(py) : 0, 'f', 2) << " of openpyxl's time"
        << Qt::endl;
    return 0;
}
