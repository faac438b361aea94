#include "app/ui/Mesaj.h"

#include "app/MessageLayout.h"
#include "app/Platform.h"
#include "app/ui/TErori.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQueue>

namespace {

struct Hooks {
    bool recording = false;
    QQueue<int> answers;
    QList<MesajHooks::Shown> shown;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

// The answer that changes nothing when a test has not queued one.
int quietAnswer(int buttons) {
    if ((buttons & 0xF) == MesajOK)
        return MesajResultOK;
    if (buttons & MesajNu)
        return MesajResultNu;
    return MesajResultRenunt;
}

QPointer<TErori>& sharedDialog() {
    static QPointer<TErori> dialog;
    return dialog;
}

void deleteSharedDialog() {
    delete sharedDialog().data();
}

TErori* dialog() {
    QPointer<TErori>& d = sharedDialog();
    if (!d) {
        d = new TErori;
        qAddPostRoutine(deleteSharedDialog);
    }
    return d;
}

} // namespace

int Mesaj(const QString& title, const QString& text, int buttons, int kind) {
    if (MessageLayout::shownCount(buttons) == 0)
        return MesajResultRenunt;
    Hooks& h = hooks();
    if (h.recording) {
        h.shown.append({title, text, buttons, kind});
        return h.answers.isEmpty() ? quietAnswer(buttons) : h.answers.dequeue();
    }
    TErori* shared = dialog();
    if (!shared->isVisible())
        return shared->showMessage(title, text, buttons, kind);
    // A message raised while another is still open (from a timer, say) gets a dialog of its
    // own, so the first one keeps its text and buttons.
    TErori nested;
    return nested.showMessage(title, text, buttons, kind);
}

void ShowOpenFailures() {
    Platform::setOpenFailureNotice(
        [](const UserMessage& m) { Mesaj(m.title, m.text, m.buttons, static_cast<int>(m.kind)); });
}

void MesajHooks::setRecording(bool on) {
    hooks().recording = on;
}

bool MesajHooks::recording() {
    return hooks().recording;
}

void MesajHooks::queueAnswer(int result) {
    hooks().answers.enqueue(result);
}

const QList<MesajHooks::Shown>& MesajHooks::shown() {
    return hooks().shown;
}

void MesajHooks::reset() {
    hooks().answers.clear();
    hooks().shown.clear();
}
