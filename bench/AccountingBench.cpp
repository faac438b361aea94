// The cumulated accounting report on the large register, and beside it the sqlite3 command-line
// program running the report's statement on the same file, so the time spent outside the engine
// (building the rows, sorting by roll, filling the workbook) shows.

#include "app/AppState.h"
#include "reports/AccountingReport.h"
#include "store/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

// Each is run several times, ours and sqlite3's in turn so both meet the same state of the
// machine, and the medians are compared: one run of either moves by a fifth from run to run.
int benchAccounting(Database& db, int year) {
    QTextStream out(stdout);
    using V = AccountingReport::Variant;
    constexpr int Runs = 5;
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The year is the statement's only value; the command-line program takes it written in.
    QString sql = AccountingReport::sql(V::Cumulated);
    sql.replace(QLatin1Char('?'), QString::number(year));
    const QString target = QDir(AppState::current().DataDir).filePath(QStringLiteral("Contab.xlsx"));
    std::vector<qint64> queries, wholes, clis;
    qsizetype rows = 0;
    QElapsedTimer clock;
    for (int run = 0; run < Runs; ++run) {
        clock.start();
        rows = AccountingReport::rows(db, V::Cumulated, year).size();
        queries.push_back(clock.elapsed());
        clock.restart();
        const CommandOutcome written = AccountingReport::WriteAccountingReport(db, V::Cumulated, year, target, false);
        wholes.push_back(clock.elapsed());
        if (!written.done) {
            out << "accounting report cumulat failed: " << written.message.text << Qt::endl;
            return 1;
        }
        if (sqlite.isEmpty())
            continue;
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        clock.restart();
        p.start(sqlite, {QStringLiteral("-batch"), db.filePath()});
        p.write((sql + QStringLiteral(";\n")).toUtf8());
        p.closeWriteChannel();
        const bool ran = p.waitForFinished(600000) && p.exitCode() == 0;
        clis.push_back(clock.elapsed());
        if (!ran) {
            out << "the same query in sqlite3: failed: " << p.readAllStandardError() << Qt::endl;
            return 0;
        }
    }
    const qint64 whole = median(wholes), query = median(queries);
    out << "accounting report cumulat: " << whole << " ms (" << rows << " rows; the query alone " << query
        << " ms; median of " << Runs << " runs)" << Qt::endl;
    if (sqlite.isEmpty()) {
        out << "the same query in sqlite3: not run (the Debian package sqlite3 is missing)" << Qt::endl;
        return 0;
    }
    const qint64 cli = median(clis);
    out << "the same query in sqlite3: " << cli << " ms (median of " << Runs << " runs)" << Qt::endl;
    out << "ratio: " << QString::number(cli > 0 ? double(whole) / double(cli) : 0, 'f', 2) << " (query alone "
        << QString::number(cli > 0 ? double(query) / double(cli) : 0, 'f', 2) << ") of sqlite3's time (goal at most 2)"
        << Qt::endl;
    return 0;
}
