#pragma once

#include "app/CommandOutcome.h"
#include "app/UserMessage.h"

#include <QString>
#include <functional>
#include <optional>

class Database;

// The volume about to be made, as the volume dialog shows it.
struct VolumeQuestion {
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;
};

// The volume dialog's answer: stop, or the number of positions (and whether to ask again).
struct VolumeAnswer {
    bool stop = true;
    int positions = 0;
    bool dontAskAgain = false;
};

// What the take-over asks of whoever runs it: a window, or the command line's options.
struct TakeOverHooks {
    Ask ask;                                         // the questions ("&Da"/"&Nu")
    std::function<std::optional<int>()> chooseOrder; // the order dialog; nothing: "&Inchide"
    std::function<VolumeAnswer(const VolumeQuestion&)> defineVolume;
    std::function<void(const QString& text, int done, int total)> progress;
    // Called for the household being converted, once its rows are written but before they are
    // committed, and once they are committed but before its counters are stored (both with the
    // number of households taken before it); a stop at either point must not lose the count.
    std::function<void(qint64 taken)> converted;
    std::function<void(qint64 taken)> committed;
};

// The take-over of the previous edition's last year: volumes rebuilt with the number of
// positions the user chooses, one position per old household in the chosen order, each household
// converted and committed on its own together with the progress, so it can be stopped at a
// volume's end, or cut off anywhere, and resumed at the household after the last one taken.
class TakeOver {
public:
    static const QString Title; // "Preluare date din Velmora9"
    static constexpr int MinPositions = 25;
    static constexpr int MaxPositions = 999;

    // `folder` is the previous edition's data folder (PreviousEdition::qualifyingFolder);
    // `memberYear` the working year whose members' chapter gets the members.
    static CommandOutcome OfferTakeOver(Database& db, const QString& folder, bool resume, int memberYear,
                                        const TakeOverHooks& hooks);

    // At the record window's opening: a stopped take-over is offered to be continued (or given
    // up); with none and no volume in the register, the previous edition found on this machine
    // is offered. Declined when there is nothing to do.
    static CommandOutcome AtRecordWindowOpening(Database& db, int memberYear, const TakeOverHooks& hooks);

    // The main window's command: the folder chosen by hand (the previous edition's folder or its
    // "Data" folder), remembered for later; a stopped take-over goes on from where it stopped.
    static CommandOutcome StartByHand(Database& db, const QString& chosen, int memberYear, const TakeOverHooks& hooks);

    // Households already taken by a stopped take-over; 0 when none is in progress.
    static qint64 StoppedAt(Database& db);

    // A chosen folder that holds no previous edition.
    static UserMessage notQualifying(const QString& folder);
};
