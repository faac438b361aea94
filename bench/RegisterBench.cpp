// Builds a register of 20,000 positions in a temporary folder (or, with --server, in a schema of
// its own on a PostgreSQL server, removed at the end) and times what a clerk waits for:
// adding a position, opening a volume of 1,000 positions, moving to the next position, and
// loading a chapter grid, and opening and typing into the person search; and types thirty cells
// into the record window's grids (offscreen) as fast as a clerk does, counting values lost.
//
//   register_bench [positions] [seed] [--server postgresql://host/db?user=NAME]

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/ui/RecordWindowPages.h"
#include "editor/BulkRecalc.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ChapterStore.h"
#include "households/DemoRegister.h"
#include "households/Parcels.h"
#include "households/PersonSearch.h"
#include "households/PersonSearchModel.h"
#include "households/RegisterCheck.h"
#include "maintenance/CopyYear.h"
#include "register/Navigation.h"
#include "register/Positions.h"
#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"

#include "tests/ui/GridTyping.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

struct Timings {
    QList<double> ms;

    double percentile(double p) const {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto i = static_cast<qsizetype>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted.at(std::clamp<qsizetype>(i, 0, sorted.size() - 1));
    }
};

Timings measure(int times, const std::function<void(int)>& work) {
    Timings t;
    QElapsedTimer clock;
    for (int i = 0; i < times; ++i) {
        clock.start();
        work(i);
        t.ms << static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    return t;
}

void report(const QString& what, const Timings& t, const QString& after = {}) {
    out << QString("%1  n=%2  p50 %3 ms  p99 %4 ms  max %5 ms")
               .arg(what, -46)
               .arg(t.ms.size(), 5)
               .arg(t.percentile(50), 8, 'f', 3)
               .arg(t.percentile(99), 8, 'f', 3)
               .arg(*std::max_element(t.ms.cbegin(), t.ms.cend()), 8, 'f', 3)
        << after << Qt::endl;
}

// Thirty cells of chapters 3 and 9 typed into the record window 10 ms apart, key by key through
// the grid, its cell editor and the saves that follow, from the first key until the last value
// is stored; then the values not found in their table columns.
void benchTyping(Database& db) {
    const int year = RegisterPeriod::FirstYear;
    TEvidente w(db, RecordWindowPages::make(db));
    w.prepare(year);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w) || !w.currentPosition()) {
        out << "type 30 cells: the record window did not open" << Qt::endl;
        return;
    }
    const qint64 idid = w.currentPosition()->idid;
    const QList<GridTyping::Script> scripts = GridTyping::thirtyCells();
    GridTyping::clearRows(db, scripts, idid, year);
    QElapsedTimer clock;
    for (const GridTyping::Script& s : scripts)
        GridTyping::type(
            w, s, [](int) { return 10; }, &clock);
    GridTyping::waitForSave(w, scripts.last().chapter);
    Timings t;
    t.ms << static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const qsizetype lost = GridTyping::lost(db, scripts, idid, year).size();
    report("type 30 cells, 10 ms apart", t, QString("  lost %1").arg(lost));
}

// A parcel added with a lessee: the parcel, its holders, the log line and chapter 3 of the owner
// and of the lessee recomputed, in one transaction.
void benchParcelAdd(Database& db, const QList<PositionRow>& listed) {
    report("parcel add with lease (chapter 3 of both positions)", measure(200, [&](int i) {
               const qint64 owner = listed.at(i % listed.size()).idid;
               const qint64 lessee = listed.at((i + 1) % listed.size()).idid;
               ParcelDialogState state{true, owner, RegisterPeriod::FirstYear, 0, {}};
               ParcelInput in;
               in.rand = QString::number(1000 + i);
               in.act = QStringLiteral("TITLU DE PROPRIETATE");
               in.titulari = {QStringLiteral("POPESCU I. ION")};
               in.intravilan = false;
               in.ha = 2;
               in.lessee = lessee;
               Parcels::addParcel(db, state, in);
           }));
}

// Chapters 2a and 3 of every position rebuilt from the parcels of one year. A register without
// parcels gets three a position (some leased to the next position) so the run has work to do.
void benchRecalculation(Database& db) {
    const int year = RegisterPeriod::FirstYear;
    if (db.scalar("SELECT COUNT(*) FROM CAP2B WHERE ANUL = ?", {year}).toLongLong() == 0) {
        Database::Transaction tx(db);
        for (int r = 1; r <= 3; ++r) {
            db.exec("INSERT INTO CAP2B (IDID, ANUL, RAND, CATEG, SUPIN, SUPEX, IDCINEL) "
                    "SELECT IDID, ?, ?, (IDID * 7 + ?) % 11 + 1, (IDID * 37 + ? * 101) % 5000, "
                    "(IDID * 53 + ? * 17) % 3000, CASE WHEN IDID % 10 = ? THEN IDID + 1 ELSE -1 END "
                    "FROM IDENTIFICARE",
                    {year, r, r, r, r, r});
        }
        tx.commit();
    }
    QList<qint64> idids;
    {
        Cursor c = db.query("SELECT IDID FROM IDENTIFICARE ORDER BY IDID");
        while (c.next())
            idids << c.integer("IDID");
    }
    const qint64 parcels = db.scalar("SELECT COUNT(*) FROM CAP2B WHERE ANUL = ?", {year}).toLongLong();
    out << QString("recalculation: %1 positions, %2 parcels in %3").arg(idids.size()).arg(parcels).arg(year)
        << Qt::endl;
    report("recalculate chapters 2a and 3, one year", measure(3, [&](int) {
               BulkRecalc::run(db, idids, year, {true, true});
           }));
}

// The register check of a year beside a bare read of the rows it checks (every chapter grid, the
// parcels and the members, read with the engine and discarded row by row, as the check reads
// them): what the rules, limits and comparisons add to the read.
void benchCheck(Database& db) {
    const int year = RegisterPeriod::FirstYear;
    qint64 rows = 0;
    report("read every chapter row of the year", measure(3, [&](int) {
               for (const ChapterLayout& l : ChapterLayout::all())
                   ChapterStore::eachOfYear(db, year, l, [&](qint64, ChapterValues&) { ++rows; });
               for (const char* table : {"CAP1", "CAP2B"}) {
                   Cursor c = db.query(QString("SELECT * FROM %1 WHERE ANUL = ?").arg(table), {year});
                   while (c.next())
                       ++rows;
               }
           }));
    QList<CheckFinding> found;
    report("check register, one year", measure(3, [&](int) { found = RegisterCheck::run(db, year, {}); }));
    out << QString("register check: %1 rows read, %2 findings").arg(rows / 3).arg(found.size()) << Qt::endl;
    // What was found, by kind and chapter: the faults this register was given on purpose show here.
    QMap<QString, int> byKind;
    for (const CheckFinding& f : std::as_const(found))
        ++byKind[RegisterCheck::kindName(f.kind) + ", Cap." + f.chapter()];
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        out << QString("  %1: %2").arg(it.key()).arg(it.value()) << Qt::endl;
}

// A chapter save as the clerk causes it: one value typed into the grid loaded for a position,
// then the whole save (computations, log line, chapter row, chapter 3 after 2a) and its commit.
// Only the save is timed, not the load before it.
struct SaveCase {
    const char* what;
    int chapter;
    int row;
    int column;
    std::unique_ptr<ChapterGridModel> grid;
    Timings t;
};

// The chapter saves beside the least a save can cost on the same database: one row's UPDATE and
// its commit. The four are taken in turn, so each meets the same state of the disk: a commit
// waits for whatever of the file the system has not written yet.
void benchSaves(Database& db, const QList<PositionRow>& listed) {
    const int year = RegisterPeriod::FirstYear;
    const auto bare = [&](int i) {
        Database::Transaction tx(db);
        db.exec("UPDATE CAP2A SET LOC1 = ? WHERE IDID = ? AND ANUL = ?",
                {10000 + i, listed.at(i % listed.size()).idid, year});
        tx.commit();
    };
    for (int i = 0; i < 30; ++i) // what the register's build left unwritten goes first
        bare(i);
    std::vector<SaveCase> saves;
    saves.push_back({"save chapter 2a", 4, 0, 4, nullptr, {}});
    saves.push_back({"save chapter 4a", 8, 1, 2, nullptr, {}});
    saves.push_back({"save chapter 8", 17, 0, 2, nullptr, {}});
    for (SaveCase& s : saves)
        s.grid = std::make_unique<ChapterGridModel>(*ChapterLayout::forChapter(s.chapter));
    Timings bareTimes;
    QElapsedTimer clock;
    const int times = std::min<int>(300, static_cast<int>(listed.size()));
    for (int i = 0; i < times; ++i) {
        clock.start();
        bare(i);
        bareTimes.ms << static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const PositionRow& p = listed.at(i);
        for (SaveCase& s : saves) {
            ChapterLoad::LoadChapter(db, *s.grid, p.idid, year);
            s.grid->setCell(s.row, s.column, QString::number(1 + i % 9));
            const QString prefix = ChapterSave::logPrefix(p);
            clock.start();
            ChapterSave::SalvareGrila(db, *s.grid, p.idid, year, s.row, s.column, prefix);
            s.t.ms << static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    }
    report("bare update+commit", bareTimes);
    for (const SaveCase& s : saves)
        report(s.what, s.t);
}

// Every chapter of every position copied from one year to the next, beside the engine's own tool
// running one DELETE and one INSERT ... SELECT per table on the same file, in one transaction.
void benchCopyYear(Database& db) {
    CopyYear::Choice choice;
    choice.fromYear = RegisterPeriod::FirstYear;
    choice.toYear = RegisterPeriod::FirstYear + 1;
    for (const CopyYear::Chapter& c : CopyYear::chapters())
        choice.chapters << c.name;
    QElapsedTimer clock;
    clock.start();
    const CommandOutcome copied = CopyYear::run(db, choice);
    const qint64 oursMs = clock.elapsed();
    if (!copied.done) {
        out << "copy year failed: " << copied.message.text << Qt::endl;
        return;
    }
    report("copy year, all chapters, all positions", Timings{{double(oursMs)}});

    QString script = QStringLiteral("BEGIN;\n");
    const QString positions = QStringLiteral("IDID IN (SELECT I.IDID FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = "
                                             "V.IDVOL WHERE 1 = 1)");
    for (const CopyYear::Chapter& c : CopyYear::chapters()) {
        for (const QString& table : c.tables) {
            if (c.carry == CopyYear::Carry::YearColumns) {
                script += QStringLiteral("UPDATE %1 SET S2 = S1 WHERE %2;\n").arg(table, positions);
                continue;
            }
            QStringList columns = db.columnNames(table);
            QStringList values = columns;
            values.replaceInStrings(QRegularExpression(QStringLiteral("^ANUL$")), QString::number(choice.toYear));
            script +=
                QStringLiteral("DELETE FROM %1 WHERE ANUL = %2 AND %3;\n").arg(table).arg(choice.toYear).arg(positions);
            script += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ANUL = %4 AND %5;\n")
                          .arg(table, columns.join(", "), values.join(", "))
                          .arg(choice.fromYear)
                          .arg(positions);
        }
    }
    script += QStringLiteral("COMMIT;\n");
    if (db.isServer()) {
        out << "the same INSERT … SELECT in sqlite3: not on a server" << Qt::endl;
        return;
    }
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), db.filePath()});
    if (!sqlite.waitForStarted(-1)) {
        out << "the same INSERT … SELECT in sqlite3: skipped, sqlite3 cannot be started" << Qt::endl;
        return;
    }
    clock.start();
    sqlite.write(script.toUtf8());
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    const qint64 theirsMs = clock.elapsed();
    const QString complaint = QString::fromLocal8Bit(sqlite.readAllStandardError()).trimmed();
    if (sqlite.exitCode() != 0 || !complaint.isEmpty()) {
        out << "the same INSERT … SELECT in sqlite3 failed: " << complaint.left(300) << Qt::endl;
        return;
    }
    report("the same INSERT … SELECT in sqlite3", Timings{{double(theirsMs)}});
    out << QString("copy year / sqlite3").leftJustified(46)
        << QString::number(double(oursMs) / double(qMax<qint64>(theirsMs, 1)), 'f', 2) << " (goal at most 1.50)"
        << Qt::endl;
}

// A schema of the bench's own on the server, so the run meets no register already there, and
// its address; the schema is dropped when the run ends, whatever happened.
class BenchSchema {
public:
    explicit BenchSchema(const QString& server)
        : m_server(server), m_name(QStringLiteral("velmora_bench_%1").arg(QCoreApplication::applicationPid())) {
        Database admin(m_server);
        admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_name));
        admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_name));
    }
    ~BenchSchema() {
        try {
            Database admin(m_server);
            admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_name));
        } catch (const DbError& e) {
            out << "the bench schema " << m_name << " stays on the server: " << e.message() << Qt::endl;
        }
    }
    BenchSchema(const BenchSchema&) = delete;
    BenchSchema& operator=(const BenchSchema&) = delete;
    QString address() const {
        return m_server + (m_server.contains('?') ? '&' : '?') + QStringLiteral("options=-csearch_path%3D") + m_name;
    }

private:
    QString m_server;
    QString m_name;
};

int run(int positions, quint32 seed, const QString& server) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    AppState& state = AppState::current();
    state.DataDir = dir.path();
    state.WindowsDir = dir.path() + "/windows";
    QDir().mkpath(state.WindowsDir);

    std::unique_ptr<BenchSchema> schema;
    if (!server.isEmpty())
        schema = std::make_unique<BenchSchema>(server);
    Database db(schema ? schema->address() : dir.path());
    // On a server the counters are a table of the database, reached through the open register.
    if (db.isServer())
        state.Db = &db;
    struct Unset {
        AppState& state;
        ~Unset() { state.Db = nullptr; }
    } unset{state};
    TableCreator::createMissingTables(db);

    QElapsedTimer clock;
    clock.start();
    const DemoRegister::Summary s = DemoRegister::generate(db, {positions, seed, 5, 1000});
    const double buildSeconds = static_cast<double>(clock.elapsed()) / 1000.0;
    const QString where =
        db.isServer()
            ? QStringLiteral("on the server")
            : QString("file %1 MB").arg(static_cast<double>(QFileInfo(db.filePath()).size()) / 1048576.0, 0, 'f', 0);
    out << QString("register: %1 positions, %2 volumes, %3 people a year, built in %4 s, %5")
               .arg(s.positions)
               .arg(s.volumes)
               .arg(s.members)
               .arg(buildSeconds, 0, 'f', 1)
               .arg(where)
        << Qt::endl;

    // The first volume of the first village: 1,000 positions of households domiciled there.
    const QString village = Navigation::localities(db).first();
    const VolumeKey volume{village, 1, 1};
    const QList<PositionRow> listed = Navigation::positions(db, volume);
    out << QString("volume %1 type 1 no. 1: %2 positions").arg(village).arg(listed.size()) << Qt::endl;

    report("open the volume (positions query)", measure(50, [&](int) { Navigation::positions(db, volume); }));

    int lines = 0;
    report("next position (identification + members)", measure(static_cast<int>(listed.size()), [&](int i) {
               const auto p = Navigation::position(db, listed.at(i).idid);
               lines += static_cast<int>(Navigation::memberLines(db, p->idid, RegisterPeriod::FirstYear).size());
           }));

    // A chapter grid loaded for the positions of the volume, every value cell holding a number.
    for (const QString& table : {QStringLiteral("CAP4A"), QStringLiteral("CAP8")}) {
        QStringList set;
        for (const QString& column : db.columnNames(table)) {
            if (column != QLatin1String("IDID") && column != QLatin1String("ANUL"))
                set << QString("%1 = IDID % 997 + %2").arg(column).arg(set.size() * 37);
        }
        db.exec(QString("UPDATE %1 SET %2 WHERE ANUL = ?").arg(table, set.join(", ")), {RegisterPeriod::FirstYear});
    }
    for (const auto& [chapter, what] : {std::pair{8, "load chapter 4a"}, std::pair{17, "load chapter 8"}}) {
        ChapterGridModel grid(*ChapterLayout::forChapter(chapter));
        report(what, measure(static_cast<int>(listed.size()), [&](int i) {
                   ChapterLoad::LoadChapter(db, grid, listed.at(i).idid, RegisterPeriod::FirstYear);
               }));
    }

    benchSaves(db, listed);
    benchTyping(db);

    const qint64 idvol = listed.first().idvol;
    report("create a position (every chapter row, 5 years)",
           measure(200, [&](int i) { Positions::CreatePosition(db, idvol, 2000 + i, 0, "0", "NU"); }));
    // What a position's creation is made of besides its rows: the identifier counter kept in
    // "Velmora.set" and the commit that makes the change durable.
    report("  of which: next IDID from Velmora.set", measure(50, [&](int) { Settings::NextId("BENCH"); }));
    report("  of which: commit of a one-row change", measure(50, [&](int i) {
               Database::Transaction tx(db);
               db.insert("ADEVERINTE", {{"IDADEV", i + 1}});
               tx.commit();
           }));

    benchParcelAdd(db, listed);

    // The search window: the persons of the year are read once when it opens, then every letter
    // typed or erased in the name filter filters them again in memory.
    QList<PersonEntry> persons;
    report("search persons, open",
           measure(10, [&](int) { persons = PersonSearch::load(db, RegisterPeriod::FirstYear); }));
    out << QString("persons of %1: %2").arg(RegisterPeriod::FirstYear).arg(persons.size()) << Qt::endl;
    PersonSearchModel model;
    model.setPersons(persons);
    PersonFilterModel filter;
    filter.setSourcePersons(&model);
    QStringList typed; // what the name field holds after each keystroke
    for (int i = 0; i < 40; ++i) {
        const QString name = persons.at((i * 7919) % persons.size()).numep.left(8);
        for (int n = 1; n <= name.size(); ++n)
            typed << name.left(n);
        for (int n = name.size() - 1; n >= 0; --n)
            typed << name.left(n);
    }
    int shown = 0;
    report("search persons, one keystroke", measure(static_cast<int>(typed.size()), [&](int i) {
               PersonFilter f;
               f.numeP = typed.at(i);
               filter.setFilter(f);
               shown += filter.rowCount();
           }));
    benchRecalculation(db);
    benchCheck(db);
    benchCopyYear(db);
    return lines > 0 && shown > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The typing runs in the record window itself, drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString server;
    if (const qsizetype at = args.indexOf(QStringLiteral("--server")); at >= 0) {
        if (at + 1 >= args.size() || !Database::isServerAddress(args.at(at + 1))) {
            out << "--server needs a database address: postgresql://host/db?user=NAME" << Qt::endl;
            return 2;
        }
        server = args.at(at + 1);
        args.remove(at, 2);
    }
    const int positions = args.size() > 0 ? args.at(0).toInt() : 20000;
    const quint32 seed = args.size() > 1 ? args.at(1).toUInt() : 1;
    try {
        return run(positions, seed, server);
    } catch (const DbError& e) {
        out << "error: " << e.message() << Qt::endl;
        return 1;
    }
}
