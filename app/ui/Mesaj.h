#pragma once

#include <QList>
#include <QString>

// Buttons of the message dialog, combined as a bit mask.
enum MesajButton { MesajDa = 1, MesajNu = 2, MesajOK = 4, MesajRenunt = 8 };
// Kinds: caption, icon and colours of the dialog.
enum MesajKind { MesajWarning = 0, MesajError = 1, MesajInfo = 2, MesajQuestion = 3 };
// Results.
enum MesajResult { MesajResultOK = 1, MesajResultRenunt = 2, MesajResultDa = 6, MesajResultNu = 7 };

// Shows the program's message dialog modally and returns the pressed button's result:
// 6 "&Da", 7 "&Nu", 2 "&Renunt" (also Escape), 1 "&OK". With no button in the mask nothing is
// shown and 2 is returned.
int Mesaj(const QString& title, const QString& text, int buttons, int kind);

// From now on, a file the system finds no program for (Platform::ShellOpen) is reported in the
// message dialog, whoever asked to open it: a picture, a report, a document.
void ShowOpenFailures();

// Lets tests answer messages without a modal loop: while recording, a call shows nothing,
// is recorded, and returns the next queued answer, or, when none is queued, the answer that
// changes nothing (1 for an OK-only message, 7 when "&Nu" is shown, else 2).
namespace MesajHooks {
struct Shown {
    QString title;
    QString text;
    int buttons = 0;
    int kind = 0;
};
void setRecording(bool on);
bool recording();
void queueAnswer(int result);
const QList<Shown>& shown();
void reset(); // clears the queue and the record
} // namespace MesajHooks
