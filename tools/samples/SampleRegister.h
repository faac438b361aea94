#pragma once

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "households/DemoRegister.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

// What the sample programs share: a register in a scratch folder, and the faults a clerk could
// leave that the register check lists.
namespace SampleRegister {

// Points the program's folders into `tmp` and makes the empty register's tables there.
inline void open(const QTemporaryDir& tmp, std::unique_ptr<Database>& db) {
    AppState& state = AppState::current();
    state.ProgramDir = tmp.path();
    state.DataDir = tmp.filePath(QStringLiteral("Data"));
    state.WindowsDir = tmp.filePath(QStringLiteral("win"));
    QDir().mkpath(state.DataDir);
    db = std::make_unique<Database>(state.DataDir);
    TableCreator::createMissingTables(*db);
}

// The same with the demo register's households in it: `positions` of them, `perVolume` to a volume.
inline void openDemo(const QTemporaryDir& tmp, std::unique_ptr<Database>& db, int positions, int perVolume) {
    open(tmp, db);
    DemoRegister::Options options;
    options.positions = positions;
    options.positionsPerVolume = perVolume;
    DemoRegister::generate(*db, options);
}

// The commune and county the report samples are headed with.
inline const QString Commune = QStringLiteral("Dealu Mare");
inline const QString County = QStringLiteral("IASI");

// What a report sample program starts from: the output folder named by its first argument, made,
// and the demo register of 120 households, 60 to a volume, in a scratch folder, kept by the town
// hall of Commune.
struct DemoTown {
    QString out;
    QTemporaryDir tmp;
    std::unique_ptr<Database> db;
};

// Nothing, after `usage` on stderr, when the program was given other than `count - 1` arguments.
inline std::unique_ptr<DemoTown> startDemoTown(int argc, char** argv, int count, const char* usage) {
    if (argc != count) {
        QTextStream(stderr) << usage << Qt::endl;
        return nullptr;
    }
    auto town = std::make_unique<DemoTown>();
    town->out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(town->out);
    openDemo(town->tmp, town->db, 120, 60);
    // Stored as the administration window stores it: the county as its place in the list.
    AdminSettings admin = AdminSettings::load();
    admin.Comuna = Commune;
    admin.Judet = int(AdminSettings::Counties().indexOf(County));
    admin.save();
    return town;
}

// In 2010: a stock group typed unbalanced and a building's material code no cell takes (first),
// chapter 3 not following chapter 2a and a forest older than its total (second), two living heads
// (third).
inline void makeCheckFaults(Database& db, qint64 first, qint64 second, qint64 third) {
    db.exec(QStringLiteral("UPDATE CAP8 SET SEMI9 = SEMI9 + 1 WHERE IDID = ? AND ANUL = 2010"), {first});
    db.exec(QStringLiteral("UPDATE CAP11 SET S2 = 7 WHERE IDID = ? AND ANUL = 2010"), {first});
    db.exec(QStringLiteral("UPDATE CAP2C SET TOTAL = 10000, S1 = 20000 WHERE IDID = ? AND RAND = 1"), {second});
    db.exec(QStringLiteral("UPDATE CAP3 SET S1 = S1 + 2500 WHERE IDID = ? AND ANUL = 2010"), {second});
    db.exec(QStringLiteral("UPDATE CAP1 SET COD = '1' WHERE IDID = ? AND ANUL = 2010 AND RAND = 2"), {third});
}

} // namespace SampleRegister
