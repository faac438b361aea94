#include "tests/TestRegistry.h"

#include <QApplication>
#include <QTest>

std::vector<TestRegistry::Factory>& TestRegistry::factories() {
    static std::vector<Factory> list;
    return list;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VelmoraTests"));
    int failed = 0;
    for (const auto& make : TestRegistry::factories()) {
        auto test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
