// Times a backup and a restore of a large made-up register beside the two tools that set the
// bar for them, measured in the same run so their ratios can be judged on a busy machine too:
//   - gzip -9 over the same dBase files the archive holds (one process, as a clerk would run it);
//   - the sqlite3 command-line tool importing the same rows from CSV files into the same tables
//     (.import, with the same indexes, in one transaction): the engine's own bulk path.
//
//   backup_bench [positions]

#include "app/AppState.h"
#include "app/Settings.h"
#include "households/DemoRegister.h"
#include "maintenance/Backup.h"
#include "maintenance/MergeBackup.h"
#include "store/Database.h"
#include "store/DbfExchange.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

QTextStream out(stdout);

qint64 folderSize(const QString& dir, const QStringList& filters = {}) {
    qint64 total = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList(filters, QDir::Files))
        total += f.size();
    return total;
}

QString mb(qint64 bytes) {
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + " MB";
}

QString load() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

// Processor time used so far, in ms: by this process (every thread), or by the tools it ran.
qint64 cpuMs(bool children) {
#ifdef Q_OS_UNIX
    rusage u{};
    getrusage(children ? RUSAGE_CHILDREN : RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
#else
    Q_UNUSED(children);
    return 0;
#endif
}

// Wall time and processor time of one step; on a busy machine the second is the steadier.
class Step {
public:
    explicit Step(bool children) : m_children(children), m_cpu(cpuMs(children)) { m_clock.start(); }
    qint64 ms() const { return m_clock.elapsed(); }
    QString line(const QString& label) const {
        return label.leftJustified(36) + QString::number(ms()).rightJustified(8) + " ms  (cpu " +
               QString::number(double(cpuMs(m_children) - m_cpu) / 1000.0, 'f', 1) + " s)";
    }

private:
    bool m_children;
    qint64 m_cpu;
    QElapsedTimer m_clock;
};

// Runs the sqlite3 tool; false with its complaint when it fails or says anything on stderr.
bool sqlite3(const QStringList& args, const QString& input, const QString& output, QString* complaint) {
    QProcess p;
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    p.start(QStringLiteral("sqlite3"), args);
    if (!p.waitForStarted(-1)) {
        *complaint = QStringLiteral("sqlite3 cannot be started (scripts/install-deps installs it)");
        return false;
    }
    p.waitForFinished(-1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitCode() != 0 || !err.isEmpty()) {
        *complaint = err.left(400);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int positions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir tmp;
    const QString data = tmp.filePath("Data");
    AppState::current().DataDir = data;
    AppState::current().WindowsDir = tmp.filePath("win");
    out << "machine: " << QThread::idealThreadCount() << " processors, load average " << load() << Qt::endl;

    QElapsedTimer clock;
    qint64 backupMs = 0, gzipMs = 0, archiveBytes = 0, gzipBytes = 0;
    const QString tables = tmp.filePath("tables");
    const QString csv = tmp.filePath("csv");
    {
        Database db(data);
        TableCreator::createMissingTables(db);
        clock.start();
        DemoRegister::Options o;
        o.positions = positions;
        DemoRegister::generate(db, o);
        Settings::WriteDbSetting("CONST", "COMUNA", "DEMO");
        out << "register of " << positions << " positions built in " << clock.elapsed() << " ms, database "
            << mb(QFileInfo(db.filePath()).size()) << Qt::endl;

        const Step backup(false);
        const CommandOutcome written =
            Backup::WriteArchive(db, data, tmp.filePath("copie.vm1"), tmp.filePath("win/Temp"));
        if (!written.done) {
            out << "backup failed: " << written.message.text << Qt::endl;
            return 1;
        }
        backupMs = backup.ms();
        archiveBytes = QFileInfo(tmp.filePath("copie.vm1")).size();
        out << backup.line("backup (export + pack)") << ", archive " << mb(archiveBytes) << Qt::endl;

        // The same tables as files, for gzip.
        QDir().mkpath(tables);
        const Step exporting(false);
        DbfExchange::exportTables(db, tables);
        out << exporting.line("  export to dBase files (for gzip)") << ", " << mb(folderSize(tables)) << " of tables"
            << Qt::endl;
        const Step gzipping(true);
        QProcess gzip;
        gzip.setWorkingDirectory(tables);
        gzip.start("gzip", QStringList{"-9", "-k"} + QDir(tables).entryList(QDir::Files));
        gzip.waitForFinished(-1);
        gzipMs = gzipping.ms();
        gzipBytes = folderSize(tables, {"*.gz"});
        out << gzipping.line("gzip -9 of the same tables") << ", " << mb(gzipBytes) << " (archive " << mb(archiveBytes)
            << ")" << Qt::endl;
    }

    // The same rows as CSV files, for sqlite3 (not timed).
    QDir().mkpath(csv);
    QString complaint;
    for (const Table& t : Schema::tables()) {
        QStringList columns;
        for (const Column& c : t.columns)
            columns << quoted(c.name);
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(", "), quoted(t.name));
        if (!sqlite3({"-csv", data + "/Velmora.db", select}, {}, csv + "/" + t.name + ".csv", &complaint)) {
            out << "CSV export failed: " << complaint << Qt::endl;
            return 1;
        }
    }

    const QString target = tmp.filePath("R/Data");
    QDir().mkpath(target);
    const Step restore(false);
    CommandOutcome restored = Backup::prepareRestore(tmp.filePath("copie.vm1"), target);
    if (restored.done)
        restored = Backup::applyPendingRestore(target, tmp.filePath("R/DataBAK"));
    if (!restored.done) {
        out << "restore failed: " << restored.message.text << Qt::endl;
        return 1;
    }
    const qint64 restoreMs = restore.ms();
    out << restore.line("restore (unpack + import)") << Qt::endl;

    // The same tables, filled by the engine's own tool in one transaction, indexed as ours are.
    QString script;
    for (const Table& t : Schema::tables())
        script += Schema::createSql(t, t.name) + ";\n";
    script += "BEGIN;\n";
    for (const Table& t : Schema::tables())
        script += QStringLiteral(".import --csv '%1' %2\n").arg(csv + "/" + t.name + ".csv", t.name);
    for (const Table& t : Schema::tables()) {
        for (const QString& sql : Schema::indexSql(t, t.name))
            script += sql + ";\n";
    }
    script += "COMMIT;\n";
    {
        QFile f(tmp.filePath("import.sql"));
        f.open(QIODevice::WriteOnly);
        f.write(script.toUtf8());
    }
    const Step importing(true);
    if (!sqlite3({"-bail", tmp.filePath("sqlite3.db")}, tmp.filePath("import.sql"), {}, &complaint)) {
        out << "sqlite3 .import failed: " << complaint << Qt::endl;
        return 1;
    }
    const qint64 sqliteMs = importing.ms();
    out << importing.line("sqlite3 .import of the same rows") << Qt::endl;

    // The same rows arrived both ways.
    {
        Database ours(target);
        Database theirs(tmp.filePath("sqlite3-check"));
        theirs.exec(QStringLiteral("ATTACH DATABASE ? AS other"), {tmp.filePath("sqlite3.db")});
        for (const Table& t : Schema::tables()) {
            const qint64 a = ours.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(t.name))).toLongLong();
            const qint64 b =
                theirs.scalar(QStringLiteral("SELECT COUNT(*) FROM other.%1").arg(quoted(t.name))).toLongLong();
            if (a != b)
                out << "  rows of " << t.name << " differ: " << a << " restored, " << b << " by sqlite3" << Qt::endl;
        }
    }

    // The same archive added to the restored register, whose villages are renamed first so that
    // every position of the archive is new to it: restored again aside, then merged in.
    {
        AppState::current().DataDir = target;
        Database db(target);
        db.exec(QStringLiteral("UPDATE VOLUME SET LOCALIT = 'ALT ' || LOCALIT"));
        const Step merging(false);
        std::unique_ptr<MergeBackup::Source> source;
        CommandOutcome merged = MergeBackup::ChooseBackup(tmp.filePath("copie.vm1"), source);
        const qint64 asideMs = merging.ms();
        MergeBackup::Counts counts;
        if (merged.done)
            merged = MergeBackup::merge(
                db, *source, [](const UserMessage&) { return true; }, &counts);
        if (!merged.done) {
            out << "merge failed: " << merged.message.text << Qt::endl;
            return 1;
        }
        const qint64 mergeMs = merging.ms();
        out << merging.line(QStringLiteral("merge %1 positions into %2").arg(counts.added).arg(positions)) << Qt::endl;
        out << "  the archive read aside " << asideMs << " ms, its rows added " << mergeMs - asideMs << " ms"
            << Qt::endl;
        out << "merge / restore      " << QString::number(double(mergeMs) / double(qMax<qint64>(restoreMs, 1)), 'f', 2)
            << " (goal at most 1.50)" << Qt::endl;
    }

    out << "backup / gzip -9     " << QString::number(double(backupMs) / double(qMax<qint64>(gzipMs, 1)), 'f', 2)
        << " (goal at most 0.70)" << Qt::endl;
    out << "restore / sqlite3    " << QString::number(double(restoreMs) / double(qMax<qint64>(sqliteMs, 1)), 'f', 2)
        << " (goal at most 2.00)" << Qt::endl;
    out << "load average at the end " << load() << Qt::endl;
    return 0;
}
