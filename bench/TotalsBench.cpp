// The yearly totals per chapter and the form R.AGR. on a register of 20,000 made-up positions, and
// beside them the sqlite3 command-line program running the same aggregate statements on the same
// file, so the time spent outside the engine shows.

#include "bench/BenchRegister.h"
#include "documents/StatisticalForm.h"
#include "reports/TotalsReport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

constexpr int kYear = 2012;

// The statement with its values written in, for a program that takes no bound values.
QString inlined(const TotalsQuery::Statement& s) {
    QString sql;
    int next = 0;
    for (const QChar ch : s.sql) {
        if (ch != QLatin1Char('?') || next >= s.params.size()) {
            sql += ch;
            continue;
        }
        const QVariant& v = s.params.at(next++);
        sql +=
            v.typeId() == QMetaType::QString
                ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                : v.toString();
    }
    return sql + QStringLiteral(";\n");
}

QString totalsScript(const TotalsSelection& selection) {
    QString script = inlined(TotalsQuery::volumes(selection));
    for (const TotalsSheet& sheet : TotalsQuery::sheets())
        script += inlined(TotalsQuery::chapterSums(sheet, kYear, selection));
    for (const TotalsQuery::House& h : TotalsQuery::houses())
        script += inlined(TotalsQuery::houseCounts(h, kYear, selection));
    return script + inlined(TotalsQuery::annexCounts(kYear, selection));
}

} // namespace

int benchAccounting(Database& db, int year); // AccountingBench.cpp

int benchTotals(int positions) {
    QTextStream out(stdout);
    // The demo households have no machines or buildings; some get a few.
    BenchRegister bench(QStringLiteral("totals"), positions, [](Database& db) {
        db.exec(QStringLiteral("UPDATE CAP9 SET N1 = IDID % 3, N44 = 1 WHERE ANUL = ? AND IDID % 4 = 0"), {kYear});
        db.exec(QStringLiteral("UPDATE CAP11 SET S1 = 6000 + IDID % 900, S2 = IDID % 6 + 1, S13 = 1800 WHERE ANUL = ? "
                               "AND IDID % 3 = 0"),
                {kYear});
    });
    Database& db = bench.db();

    const TotalsSelection all;
    QElapsedTimer clock;
    clock.start();
    TotalsReport::compute(db, kYear, all);
    const qint64 statements = clock.elapsed();
    clock.restart();
    const CommandOutcome totals =
        TotalsReport::ComputeTotals(db, kYear, all, bench.filePath(QStringLiteral("Totaluri.xlsx")), false);
    const qint64 whole = clock.elapsed();
    if (!totals.done) {
        out << "totals failed: " << totals.message.text << Qt::endl;
        return 1;
    }
    out << "totals per chapter, all positions: " << whole << " ms (the statements alone " << statements << " ms)"
        << Qt::endl;

    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        out << "the same sums in sqlite3: not run (the Debian package sqlite3 is missing)" << Qt::endl;
    } else {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        clock.restart();
        p.start(sqlite, {QStringLiteral("-batch"), db.filePath()});
        p.write(totalsScript(all).toUtf8());
        p.closeWriteChannel();
        const bool ran = p.waitForFinished(600000) && p.exitCode() == 0;
        const qint64 cli = clock.elapsed();
        if (!ran) {
            out << "the same sums in sqlite3: failed: " << p.readAllStandardError() << Qt::endl;
        } else {
            out << "the same sums in sqlite3: " << cli << " ms" << Qt::endl;
            out << "ratio: " << QString::number(cli > 0 ? double(whole) / double(cli) : 0, 'f', 2)
                << " (statements alone " << QString::number(cli > 0 ? double(statements) / double(cli) : 0, 'f', 2)
                << ") of sqlite3's time" << Qt::endl;
        }
    }

    clock.restart();
    const CommandOutcome form =
        StatisticalForm::WriteStatisticalForm(db, kYear, bench.filePath(QStringLiteral("RAGR.rtf")), false);
    const qint64 formMs = clock.elapsed();
    if (!form.done) {
        out << "statistical form failed: " << form.message.text << Qt::endl;
        return 1;
    }
    out << "statistical form R.AGR.: " << formMs << " ms" << Qt::endl;
    if (benchAccounting(db, kYear) != 0)
        return 1;
    return 0;
}
