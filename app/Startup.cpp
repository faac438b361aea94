#include "app/Startup.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Platform.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

bool canWrite(const QString& dir) {
    QTemporaryFile probe(dir + QStringLiteral("/.scriere-XXXXXX"));
    return probe.open();
}

} // namespace

void Startup::preparePaths(const QString& executableDir, const QString& dataDirOverride) {
    AppState& s = AppState::current();
    s.ProgramDir = canWrite(executableDir) ? executableDir
                                           : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(s.ProgramDir);
    s.LocalDataDir = s.ProgramDir + QStringLiteral("/Data");
    s.DataDir = dataDirOverride.isEmpty() ? s.LocalDataDir : QDir::cleanPath(QFileInfo(dataDirOverride).absoluteFilePath());
    s.WindowsDir = Platform::ConfigDir();
    QDir().mkpath(s.WindowsDir);
    s.OperatorName = Platform::OperatorName();
}

std::unique_ptr<Database> Startup::openDatabase() {
    AppState& s = AppState::current();
    auto db = std::make_unique<Database>(s.DataDir);
    TableCreator::createMissingTables(*db);
    ActionLog::TrimLog(*db);
    return db;
}
