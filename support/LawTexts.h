#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QString>

// One law of the "Legislatie" menu.
struct LawText {
    QString item;    // "Pop5": the official PDF an administrator drops in the program folder is <item>.pdf
    QString caption; // as the menu shows it, "Legea 98/2009"
    QString act;     // the act named in full, with diacritics
};

// The laws the register rests on. The program carries none of their texts: an official PDF the
// administrator put in the program folder is opened as it is; without one, a one-page notice that
// names the act and says where its official text is published is written to the scratch folder
// (removed at exit) and opened instead, so the clerk is never left with nothing.
class LawTexts {
public:
    LawTexts() = delete;

    static const QList<LawText>& all();

    static QString officialPath(const LawText& law);  // <ProgramDir>/<item>.pdf
    static QString generatedPath(const LawText& law); // <WindowsDir>/Temp/TmpVM/<item>.pdf
    // The notice for a law without its official PDF; false when it cannot be written.
    static bool writeNotice(const LawText& law, const QString& path);

    // The law at `index` (0 .. 6) in menu order; `open` hands the file to the system's PDF reader.
    // Done with the file opened (or, without `open`, the one that would be), or why none could be.
    static CommandOutcome OpenLaw(int index, bool open = true);
};
