// Takes identifiers from a data directory's counter and prints them, one per line; two of
// these running at once show whether the counter ever hands out the same number twice.
#include "app/AppState.h"
#include "app/Settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: idclaimer DATADIR COUNT\n", stderr);
        return 2;
    }
    AppState::current().DataDir = args.at(1);
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i)
        std::printf("%lld\n", static_cast<long long>(Settings::NextId(QStringLiteral("IDID"))));
    return 0;
}
