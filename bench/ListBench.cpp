// The repertory of positions and a list by three chapter conditions on a register of made-up
// positions, each written through its template as the report menu writes it.

#include "app/AppState.h"
#include "households/DemoRegister.h"
#include "reports/ConditionList.h"
#include "reports/Repertory.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

int benchLists(int positions, const std::function<void(const QString&, int, const std::function<void()>&)>& timed) {
    QTextStream out(stdout);
    QTemporaryDir dir;
    AppState& state = AppState::current();
    const QString program = state.ProgramDir;
    state.DataDir = dir.filePath(QStringLiteral("Data"));
    state.ProgramDir = dir.path();
    state.WindowsDir = dir.filePath(QStringLiteral("win"));
    QDir().mkpath(state.DataDir);
    QDir().mkpath(state.WindowsDir);
    Database db(state.DataDir);
    TableCreator::createMissingTables(db);
    QElapsedTimer clock;
    clock.start();
    DemoRegister::generate(db, {positions, 1, 5, 1000});
    db.compact();
    out << "lists register: " << positions << " positions, built in " << clock.elapsed() / 1000 << " s" << Qt::endl;

    bool failed = false;
    timed(QStringLiteral("repertory, all positions"), 3, [&] {
        const CommandOutcome o = Repertory::MakeRepertory(db, dir.filePath(QStringLiteral("Repertoar.xlsx")), false);
        if (!o.done && !failed) {
            out << "repertory failed: " << o.message.text << Qt::endl;
            failed = true;
        }
    });
    ConditionListChoices choices;
    for (const QString& text :
         {QStringLiteral("2A:1:1:0.5:0"), QStringLiteral("7:1:1:1:0"), QStringLiteral("3:1:1:0.1:0")}) {
        QString error;
        if (const std::optional<ListCondition> c = ConditionList::parse(text, error))
            choices.conditions << *c;
    }
    choices.all = false;
    QString listed;
    timed(QStringLiteral("list by 3 conditions"), 3, [&] {
        const CommandOutcome o =
            ConditionList::WriteList(db, 2012, choices, dir.filePath(QStringLiteral("Lista.xlsx")), false);
        if (!o.done && !failed) {
            out << "list failed: " << o.message.text << Qt::endl;
            failed = true;
        }
        listed = o.message.text.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    });
    out << "list by 3 conditions: " << listed << Qt::endl;
    state.ProgramDir = program;
    return failed ? 1 : 0;
}
