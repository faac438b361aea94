// Times one parcel list of 20,000 rows: OpenTemplate + FillRowsFromDataset (16 columns, the
// parcel list's) + save, on the built-in "RapC2b" template. When python3 with openpyxl is
// there, sets beside it the time openpyxl needs to write the same rows to a new workbook.
//
//   report_bench [rows] [--no-openpyxl]

#include "app/AppState.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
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
        QList<qint64> times;
        for (int n = 1; n <= 21; ++n) {
            r.number = n;
            QElapsedTimer clock;
            clock.start();
            const CommandOutcome issued = CertificateIssue::issue(db, r);
            times << clock.elapsed();
            if (!issued.done) {
                out << "issue certificate: " << issued.message.text << Qt::endl;
                break;
            }
        }
        std::sort(times.begin(), times.end());
        out << "issue certificate, all chapters (" << positions << " positions): p50 " << times.value(times.size() / 2)
            << " ms, max " << times.value(times.size() - 1) << " ms" << Qt::endl;
    }
    state.DataDir = oldData;
    state.WindowsDir = oldWindows;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qsizetype rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 20000;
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
    certificateBench(20000);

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
