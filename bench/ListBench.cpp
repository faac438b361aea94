// The repertory of positions and a list by three chapter conditions on a register of made-up
// positions, each written through its template as the report menu writes it.

#include "bench/BenchRegister.h"
#include "reports/ConditionList.h"
#include "reports/Repertory.h"

#include <QTextStream>
#include <functional>

int benchLists(int positions, const std::function<void(const QString&, int, const std::function<void()>&)>& timed) {
    QTextStream out(stdout);
    BenchRegister bench(QStringLiteral("lists"), positions);
    Database& db = bench.db();

    bool failed = false;
    timed(QStringLiteral("repertory, all positions"), 3, [&] {
        const CommandOutcome o = Repertory::MakeRepertory(db, bench.filePath(QStringLiteral("Repertoar.xlsx")), false);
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
            ConditionList::WriteList(db, 2012, choices, bench.filePath(QStringLiteral("Lista.xlsx")), false);
        if (!o.done && !failed) {
            out << "list failed: " << o.message.text << Qt::endl;
            failed = true;
        }
        listed = o.message.text.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    });
    out << "list by 3 conditions: " << listed << Qt::endl;
    return failed ? 1 : 0;
}
