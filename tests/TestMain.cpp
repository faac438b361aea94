#include "tests/TestRegistry.h"

#ifdef VELMORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QTest>

std::vector<TestRegistry::Factory>& TestRegistry::factories() {
    static std::vector<Factory> list;
    return list;
}

// Runs every registered test class; "test_x ClassName [QtTest options]" runs that class only.
int main(int argc, char** argv) {
    TestApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VelmoraTests"));
    QByteArray only;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        args.erase(args.begin() + 1);
    }
    int failed = 0;
    bool ran = false;
    for (const auto& make : TestRegistry::factories()) {
        auto test = make();
        if (!only.isEmpty() && only != test->metaObject()->className())
            continue;
        ran = true;
        failed += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    if (!ran) {
        qWarning("No test class named %s", only.constData());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
