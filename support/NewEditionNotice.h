#pragma once

#include "app/UserMessage.h"

#include <QString>

// The notice that the next edition of the program is out: shown once per run by the record
// window while the start-up found it pending.
class NewEditionNotice {
public:
    NewEditionNotice() = delete;

    // True the first time it is asked while the notice is pending; the flag is cleared, so the
    // notice is not shown again in this run.
    static bool takePending();
    // Where the installation kit is downloaded from (machine setting "NovamoraURL"); empty when
    // it is not known.
    static QString downloadLocation();
    static UserMessage noDownloadLocation();
};
