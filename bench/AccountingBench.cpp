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

int benchAccounting(Database& db, int year) {
    QTextStream out(stdout);
    using V = AccountingReport::Variant;
    QElapsedTimer clock;
    clock.start();
    const qsizetype rows = AccountingReport::rows(db, V::Cumulated, year).size();
    const qint64 query = clock.elapsed();
    clock.restart();
    const CommandOutcome written = AccountingReport::WriteAccountingReport(
        db, V::Cumulated, year, QDir(AppState::current().DataDir).filePath(QStringLiteral("Contab.xlsx")), false);
    const qint64 whole = clock.elapsed();
    if (!written.done) {
        out << "accounting report cumulat failed: " << written.message.text << Qt::endl;
        return 1;
    }
    out << "accounting report cumulat: " << whole << " ms (" << rows << " rows; the query alone " << query << " ms)"
        << Qt::endl;

    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        out << "the same query in sqlite3: not run (the Debian package sqlite3 is missing)" << Qt::endl;
        return 0;
    }
    // The year is the statement's only value; the command-line program takes it written in.
    QString sql = AccountingReport::sql(V::Cumulated);
    sql.replace(QLatin1Char('?'), QString::number(year));
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    clock.restart();
    p.start(sqlite, {QStringLiteral("-batch"), db.filePath()});
    p.write((sql + QStringLiteral(";\n")).toUtf8());
    p.closeWriteChannel();
    const bool ran = p.waitForFinished(600000) && p.exitCode() == 0;
    const qint64 cli = clock.elapsed();
    if (!ran) {
        out << "the same query in sqlite3: failed: " << p.readAllStandardError() << Qt::endl;
        return 0;
    }
    out << "the same query in sqlite3: " << cli << " ms" << Qt::endl;
    out << "ratio: " << QString::number(cli > 0 ? double(whole) / double(cli) : 0, 'f', 2) << " (query alone "
        << QString::number(cli > 0 ? double(query) / double(cli) : 0, 'f', 2) << ") of sqlite3's time (goal at most 2)"
        << Qt::endl;
    return 0;
}
