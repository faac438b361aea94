#include "bench/BenchRegister.h"

#include "app/AppState.h"
#include "households/DemoRegister.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

BenchRegister::BenchRegister(const QString& name, int positions, const std::function<void(Database&)>& addMore) {
    AppState& state = AppState::current();
    m_programDir = state.ProgramDir;
    state.DataDir = m_dir.filePath(QStringLiteral("Data"));
    state.ProgramDir = m_dir.path();
    state.WindowsDir = m_dir.filePath(QStringLiteral("win"));
    QDir().mkpath(state.DataDir);
    QDir().mkpath(state.WindowsDir);
    m_db = std::make_unique<Database>(state.DataDir);
    TableCreator::createMissingTables(*m_db);
    QElapsedTimer clock;
    clock.start();
    DemoRegister::generate(*m_db, {positions, 1, 5, 1000});
    if (addMore)
        addMore(*m_db);
    m_db->compact();
    QTextStream(stdout) << name << " register: " << positions << " positions, built in " << clock.elapsed() / 1000
                        << " s" << Qt::endl;
}

BenchRegister::~BenchRegister() {
    m_db.reset();
    AppState::current().ProgramDir = m_programDir;
}
