#pragma once

#include <QString>

namespace TestDirs {
// Folder of the small fixtures the tests keep in the repository.
QString dataDir();
// Path of a helper program built beside the test executable.
QString siblingProgram(const QString& name);
} // namespace TestDirs
