// Several workstations typing into one register at once, each a process of its own: each saves
// chapters of positions of its own, types its own cells of the same chapter rows of a shared set
// of positions (through the chapter grid and its save, as the record window does), adds members
// and positions, and adds parcels leased to other positions. At the end every last value each
// process typed must be in the database, no identifier may be held twice, chapter 3's lease
// rows must agree with the parcels and the action log must hold every save.
//
//   workstations (--server URI | --data DIR) --processes N --seconds S

#include "app/AppState.h"
#include "app/CommandError.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "households/Members.h"
#include "households/Parcels.h"
#include "households/RegisterCheck.h"
#include "register/Positions.h"
#include "register/RegisterPeriod.h"
#include "register/Volumes.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

constexpr int Year = RegisterPeriod::FirstYear;
constexpr int SharedPositions = 4;
const QString SharedVillage = QStringLiteral("SAT COMUN");
// Chapters whose typed rows are parts added up into row code 1 and nothing else: a typed value
// stays as typed, so the last one typed is what the table must hold.
constexpr int SharedChapter = 15; // 6: rows 2 .. 19 into row 1
constexpr int OwnChapter = 14;    // 5d: rows 2 .. 5 into row 1

struct Options {
    QString location;
    int processes = 2;
    int seconds = 10;
    int child = -1;
    QString record;
};

std::optional<Options> parse(const QStringList& args) {
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--server") || name == QLatin1String("--data"))
            o.location = value;
        else if (name == QLatin1String("--processes"))
            o.processes = value.toInt();
        else if (name == QLatin1String("--seconds"))
            o.seconds = value.toInt();
        else if (name == QLatin1String("--child"))
            o.child = value.toInt();
        else if (name == QLatin1String("--record"))
            o.record = value;
        else
            return std::nullopt;
    }
    if (o.location.isEmpty() || o.processes < 1 || o.seconds < 1 || args.size() % 2 == 0)
        return std::nullopt;
    return o;
}

// The settings a workstation keeps for itself, and the database's own ("Velmora.set" beside a
// data folder, a table on a server) reached through the connection.
void useRegister(Database& db, const QString& location, const QString& machineDir, const QString& operatorName) {
    AppState& s = AppState::current();
    s.DataDir = Database::isServerAddress(location) ? machineDir : location;
    s.WindowsDir = machineDir;
    s.OperatorName = operatorName;
    s.ReadOnlyMode = false;
    s.Db = &db;
}

std::unique_ptr<Database> open(const QString& location) {
    return std::make_unique<Database>(location, Database::Mode::Network);
}

qint64 addVolume(Database& db, const QString& village) {
    VolumeRow v;
    v.localit = village;
    v.tipra = 1;
    v.volum = db.scalar("SELECT COALESCE(MAX(VOLUM), 0) + 1 FROM VOLUME WHERE LOCALIT = ?", {village}).toLongLong();
    v.nrfile = 1000;
    v.pozstart = 1;
    return Volumes::InsertVolumeRow(db, v);
}

// One value typed into a grid cell and saved, as the record window does; the value the table
// now keeps for the cell is recorded.
struct Typed {
    int chapter;
    qint64 idid;
    int row;
    int column;
    bool operator<(const Typed& o) const {
        return std::tie(chapter, idid, row, column) < std::tie(o.chapter, o.idid, o.row, o.column);
    }
};

class Workstation {
public:
    Workstation(Database& db, int number, int processes, QList<qint64> shared)
        : m_db(db), m_number(number), m_processes(processes), m_shared(std::move(shared)),
          m_rng(QRandomGenerator::securelySeeded()) {}

    void run(int seconds) {
        command([&] {
            m_volume = addVolume(m_db, QStringLiteral("STATIA %1").arg(m_number));
            for (int i = 0; i < 2; ++i)
                addPosition();
        });
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds) * 1000) {
            const int pick = static_cast<int>(m_rng.bounded(20));
            if (pick < 10)
                typeShared();
            else if (pick < 14)
                typeOwn();
            else if (pick < 16)
                command([&] { addMember(); });
            else if (pick < 17)
                command([&] { addPosition(); });
            else
                command([&] { addParcel(); });
            // A moment between two commands, as between a clerk's keys: without it the file
            // engine hands its lock back to the same process for long runs of saves.
            QThread::msleep(m_rng.bounded(1, 6));
        }
    }

    // What the parent checks: the last value of every cell typed, the saves and the failures.
    void write(const QString& path) const {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            throw DbError(QStringLiteral("%1 cannot be written").arg(path));
        QTextStream s(&f);
        for (auto it = m_last.cbegin(); it != m_last.cend(); ++it)
            s << "cell " << it.key().chapter << ' ' << it.key().idid << ' ' << it.key().row << ' ' << it.key().column
              << ' ' << it.value() << '\n';
        s << "saves " << m_saves << '\n' << "merged " << m_merged << '\n' << "failures " << m_failures << '\n';
        s << "commands " << m_commands << '\n';
        s.flush();
        if (!f.commit())
            throw DbError(QStringLiteral("%1 cannot be written").arg(path));
    }

private:
    template <typename Fn> bool command(Fn&& fn) {
        ++m_commands;
        if (const auto failure = CommandError::run(fn)) {
            ++m_failures;
            err << "workstation " << m_number << ": " << failure->text << Qt::endl;
            return false;
        }
        return true;
    }

    void addPosition() {
        const qint64 poz =
            m_db.scalar("SELECT COALESCE(MAX(POZ), 0) + 1 FROM IDENTIFICARE WHERE IDVOL = ?", {m_volume}).toLongLong();
        m_own << Positions::CreatePosition(m_db, m_volume, poz, 0, QStringLiteral("0"), QStringLiteral("NU"));
    }

    void addMember() {
        const qint64 idid = m_own.at(static_cast<int>(m_rng.bounded(static_cast<int>(m_own.size()))));
        MemberDialogSetup s = Members::prepareAdd(m_db, idid, Year, 0);
        s.values.nume = QStringLiteral("POPESCU");
        s.values.prenume = QStringLiteral("ION %1").arg(m_rng.bounded(1000));
        Members::addMember(m_db, s.state, s.values);
    }

    // A parcel of one of its own positions, leased half the time to a shared position (whose
    // chapter 3 the other workstations' leases change too).
    void addParcel() {
        const qint64 idid = m_own.at(static_cast<int>(m_rng.bounded(static_cast<int>(m_own.size()))));
        ParcelDialogSetup s = Parcels::prepareAdd(m_db, idid, Year);
        s.values.act = QStringLiteral("TITLU DE PROPRIETATE");
        s.values.titulari = {QStringLiteral("POPESCU I. ION")};
        s.values.intravilan = m_rng.bounded(2) == 0;
        s.values.ha = m_rng.bounded(3);
        s.values.ari = m_rng.bounded(100);
        s.values.lessee = m_rng.bounded(2) == 0 ? m_shared.at(static_cast<int>(m_rng.bounded(SharedPositions))) : -1;
        Parcels::addParcel(m_db, s.state, s.values);
    }

    // The grid of a position's chapter as the record window keeps it: loaded once, then typed into
    // and saved many times while other workstations save the same row.
    ChapterGridModel* grid(int chapter, qint64 idid) {
        auto& g = m_grids[qMakePair(chapter, idid)];
        if (!g || m_rng.bounded(8) == 0) {
            g = std::make_unique<ChapterGridModel>(*ChapterLayout::forChapter(chapter));
            if (!command([&] { ChapterLoad::LoadChapter(m_db, *g, idid, Year); }))
                g.reset();
        }
        return g.get();
    }

    void type(int chapter, qint64 idid, int row) {
        ChapterGridModel* loaded = grid(chapter, idid);
        if (!loaded)
            return;
        ChapterGridModel& g = *loaded;
        const ChapterLayout& l = g.layout();
        const int ha = l.valueColumn(QStringLiteral("S"));
        // Whole hectares, or ares of the same row.
        const bool ares = m_rng.bounded(3) == 0;
        const int column = ares ? ha + 1 : ha;
        const QString text = QString::number(ares ? m_rng.bounded(100) : m_rng.bounded(1, 50));
        if (!g.setData(g.index(row, column), text)) {
            ++m_failures;
            err << "workstation " << m_number << ": cell " << row << ',' << column << " refused " << text << Qt::endl;
            return;
        }
        const QString prefix = QStringLiteral("Modificare la loc.STATIA %1 Poz.%2 :").arg(m_number).arg(idid);
        ChapterSave::Result result;
        const bool saved =
            command([&] { result = ChapterSave::SalvareGrila(m_db, g, idid, Year, row, column, prefix); });
        if (!saved) {
            // As the record window does after a failed save: the grid shows what the table holds.
            command([&] { ChapterLoad::LoadChapter(m_db, g, idid, Year); });
            return;
        }
        ++m_saves;
        if (result.merged)
            ++m_merged;
        m_last[Typed{chapter, idid, row, ha}] = GridCells::valuesOf(g, Year).numberAt(row, ha);
    }

    // This workstation's rows of the shared chapter: every n-th of rows 2 .. 19.
    void typeShared() {
        const qint64 idid = m_shared.at(static_cast<int>(m_rng.bounded(SharedPositions)));
        QList<int> rows;
        for (int r = 1; r <= 18; ++r)
            if ((r - 1) % m_processes == m_number % m_processes)
                rows << r;
        type(SharedChapter, idid, rows.at(static_cast<int>(m_rng.bounded(static_cast<int>(rows.size())))));
    }

    void typeOwn() {
        const qint64 idid = m_own.at(static_cast<int>(m_rng.bounded(static_cast<int>(m_own.size()))));
        type(OwnChapter, idid, 1 + static_cast<int>(m_rng.bounded(4)));
    }

    Database& m_db;
    int m_number;
    int m_processes;
    QList<qint64> m_shared;
    QRandomGenerator m_rng;
    qint64 m_volume = 0;
    QList<qint64> m_own;
    std::map<QPair<int, qint64>, std::unique_ptr<ChapterGridModel>> m_grids;
    QMap<Typed, qint64> m_last;
    int m_saves = 0;
    int m_merged = 0;
    int m_failures = 0;
    int m_commands = 0;
};

int runChild(const Options& o, const QList<qint64>& shared) {
    QTemporaryDir machine;
    std::unique_ptr<Database> db = open(o.location);
    useRegister(*db, o.location, machine.path(), QStringLiteral("STATIA%1").arg(o.child));
    Workstation w(*db, o.child, o.processes, shared);
    w.run(o.seconds);
    w.write(o.record);
    return 0;
}

// Identifiers held by more than one row: every table by its key columns (a parcel's holders
// are several rows of one parcel by design).
qint64 duplicateIds(Database& db) {
    qint64 duplicates = 0;
    for (const Table& t : Schema::tables()) {
        if (t.keyColumns.isEmpty() || t.name == QLatin1String("CAP2BTITULARI"))
            continue;
        const QString keys = t.keyColumns.join(QStringLiteral(", "));
        const qint64 n = db.scalar(QStringLiteral("SELECT COALESCE(SUM(n - 1), 0) FROM (SELECT COUNT(*) AS n FROM "
                                                  "\"%1\" GROUP BY %2 HAVING COUNT(*) > 1) d")
                                       .arg(t.name, keys))
                             .toLongLong();
        if (n > 0)
            out << QString("  %1: %2 duplicate keys (%3)").arg(t.name).arg(n).arg(keys) << Qt::endl;
        duplicates += n;
    }
    return duplicates;
}

int runParent(const Options& o, const QString& program) {
    QTemporaryDir work;
    std::unique_ptr<Database> db = open(o.location);
    useRegister(*db, o.location, work.path(), QStringLiteral("BANC"));
    TableCreator::createMissingTables(*db);
    QList<qint64> shared;
    {
        const qint64 volume = addVolume(*db, SharedVillage);
        for (int p = 1; p <= SharedPositions; ++p)
            shared << Positions::CreatePosition(*db, volume, p, 0, QStringLiteral("0"), QStringLiteral("NU"));
    }
    QStringList sharedText;
    for (qint64 idid : shared)
        sharedText << QString::number(idid);
    const QString saveLine = QStringLiteral("Modificare la loc.STATIA %");
    const qint64 logBefore = db->scalar("SELECT COUNT(*) FROM LOG").toLongLong();
    const qint64 saveLinesBefore = db->scalar("SELECT COUNT(*) FROM LOG WHERE ACTIUNE LIKE ?", {saveLine}).toLongLong();

    out << QString("%1 workstations for %2 s on %3").arg(o.processes).arg(o.seconds).arg(db->filePath()) << Qt::endl;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < o.processes; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(program,
                 {QStringLiteral("--data"), o.location, QStringLiteral("--processes"), QString::number(o.processes),
                  QStringLiteral("--seconds"), QString::number(o.seconds), QStringLiteral("--child"),
                  QString::number(k), QStringLiteral("--record"), work.filePath(QStringLiteral("child%1").arg(k)),
                  QStringLiteral("--shared"), sharedText.join(',')});
        children.push_back(std::move(p));
    }
    bool childrenOk = true;
    for (auto& p : children) {
        if (!p->waitForFinished(o.seconds * 1000 + 120000) || p->exitStatus() != QProcess::NormalExit ||
            p->exitCode() != 0) {
            childrenOk = false;
            p->kill();
            p->waitForFinished();
        }
    }

    // What each workstation typed last must be what the table holds.
    qint64 lost = 0;
    qint64 cells = 0;
    qint64 saves = 0;
    qint64 merged = 0;
    qint64 failures = 0;
    std::map<QPair<int, qint64>, ChapterValues> stored;
    for (int k = 0; k < o.processes; ++k) {
        QFile f(work.filePath(QStringLiteral("child%1").arg(k)));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out << QString("workstation %1 left no record").arg(k) << Qt::endl;
            childrenOk = false;
            continue;
        }
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList w = in.readLine().split(' ');
            if (w.first() == QLatin1String("cell") && w.size() == 6) {
                const int chapter = w.at(1).toInt();
                const qint64 idid = w.at(2).toLongLong();
                const auto key = qMakePair(chapter, idid);
                auto it = stored.find(key);
                if (it == stored.end())
                    it = stored.emplace(key, ChapterStore::load(*db, idid, Year, *ChapterLayout::forChapter(chapter)))
                             .first;
                ++cells;
                const qint64 is = it->second.numberAt(w.at(3).toInt(), w.at(4).toInt());
                if (is != w.at(5).toLongLong()) {
                    ++lost;
                    out << QString("  lost: workstation %1, chapter page %2, position %3, row %4: typed %5, stored %6")
                               .arg(k)
                               .arg(chapter)
                               .arg(idid)
                               .arg(w.at(3), w.at(5))
                               .arg(is)
                        << Qt::endl;
                }
            } else if (w.first() == QLatin1String("saves")) {
                saves += w.value(1).toLongLong();
            } else if (w.first() == QLatin1String("merged")) {
                merged += w.value(1).toLongLong();
            } else if (w.first() == QLatin1String("failures")) {
                failures += w.value(1).toLongLong();
            }
        }
    }
    // Every save left its line.
    const qint64 saveLines =
        db->scalar("SELECT COUNT(*) FROM LOG WHERE ACTIUNE LIKE ?", {saveLine}).toLongLong() - saveLinesBefore;
    const qint64 logAfter = db->scalar("SELECT COUNT(*) FROM LOG").toLongLong();
    if (saveLines < saves)
        lost += saves - saveLines;
    const qint64 duplicates = duplicateIds(*db);
    qint64 leaseFindings = 0;
    for (const CheckFinding& f : RegisterCheck::run(*db, Year, {}))
        if (f.kind == FindingKind::Leases)
            ++leaseFindings;

    out << QString("saves %1 (%2 a second), merged with another workstation's %3, cells checked %4, "
                   "failed commands %5, log lines %6 (of saves %7)")
               .arg(saves)
               .arg(static_cast<double>(saves) / o.seconds, 0, 'f', 1)
               .arg(merged)
               .arg(cells)
               .arg(failures)
               .arg(logAfter - logBefore)
               .arg(saveLines)
        << Qt::endl;
    out << QString("lost values %1, duplicate ids %2, lease totals %3")
               .arg(lost)
               .arg(duplicates)
               .arg(leaseFindings == 0 ? QStringLiteral("ok") : QStringLiteral("wrong (%1)").arg(leaseFindings))
        << Qt::endl;
    return lost == 0 && duplicates == 0 && leaseFindings == 0 && failures == 0 && childrenOk ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // The children are told the shared positions; the rest is the parent's command line.
    QList<qint64> shared;
    if (const qsizetype at = args.indexOf(QStringLiteral("--shared")); at > 0 && at + 1 < args.size()) {
        for (const QString& id : args.at(at + 1).split(','))
            shared << id.toLongLong();
        args.remove(at, 2);
    }
    const std::optional<Options> o = parse(args);
    if (!o) {
        err << "usage: workstations (--server URI | --data DIR) --processes N --seconds S" << Qt::endl;
        return 2;
    }
    try {
        if (o->child >= 0)
            return runChild(*o, shared);
        return runParent(*o, app.applicationFilePath());
    } catch (const std::exception& e) {
        err << "workstations: " << CommandError::messageFor(e).text << Qt::endl;
        return 1;
    }
}
