#include "tests/TestRegistry.h"

#ifdef VELMORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

std::vector<TestRegistry::Factory>& TestRegistry::factories() {
    static std::vector<Factory> list;
    return list;
}

namespace {

// Whatever a test writes outside its own folders (the user's documents, settings and data
// folders, or the temporary folder itself, where a removed test folder is made again by a write
// that comes late) lands in one folder of the run, removed at its end: a test run leaves nothing
// behind, neither beside the program nor in the user's home.
class RunSandbox {
public:
    RunSandbox() {
        if (!m_dir.isValid())
            return;
        const QString home = m_dir.filePath(QStringLiteral("home"));
        const QString temp = m_dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(home);
        QDir().mkpath(temp);
        qputenv("HOME", QFile::encodeName(home));
        for (const char* name : {"TMPDIR", "TMP", "TEMP"})
            qputenv(name, QFile::encodeName(temp));
        // Derived from HOME from now on.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(name);
    }

private:
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/velmora-tests-XXXXXX")};
};

} // namespace

// Runs every registered test class; "test_x ClassName [QtTest options]" runs that class only.
int main(int argc, char** argv) {
    const RunSandbox sandbox; // before the application, which reads the environment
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
