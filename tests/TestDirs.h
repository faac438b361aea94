#pragma once

#include <QString>

namespace TestDirs {
// Folder of the small fixtures the tests keep in the repository.
QString dataDir();
// Path of a helper program built beside the test executable.
QString siblingProgram(const QString& name);

// The server the tests run against instead of data folders (VELMORA_TEST_SERVER, an address
// where they may make schemas of their own); empty when they use data folders.
QString server();
inline bool onServer() {
    return !server().isEmpty();
}
// Skips a test that is by nature about data folders (a file's bytes, a killed process and the
// file it left, folder rights) when the tests run against a server.
#define SKIP_ON_SERVER(reason)                                                                                         \
    do {                                                                                                               \
        if (TestDirs::onServer())                                                                                      \
            QSKIP("on data folders only: " reason);                                                                    \
    } while (false)
// Where a test's fresh register lives: the folder itself, or with a test server a new empty
// schema of that server, its address returned.
QString registerLocation(const QString& folder);
} // namespace TestDirs
