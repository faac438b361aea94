#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <memory>

class QTextDocument;

// The user manual: kept as an HTML source inside the program, made into "Manual.pdf" the first
// time it is opened and again whenever the program (or the manual's source) changed.
class UserManual {
public:
    UserManual() = delete;

    // The source laid out with its pictures, ready to print.
    static std::unique_ptr<QTextDocument> document();
    // Writes the PDF; false when it cannot be written.
    static bool build(const QString& path);
    // Identifies what a written manual was made from: the program's version and the source.
    static QString stamp();

    // The manual in the program folder, or in the user's data folder when the program folder
    // cannot be written; made first when missing or out of date. Done with its file, or why not.
    static CommandOutcome OpenManual(bool open = true);
};
