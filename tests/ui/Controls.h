#pragma once

#include <QWidget>
#include <QtGlobal>

// A window's control by its object name; the controls are private to their window. A name the
// window does not have ends the test run at once, naming it, rather than crashing later.
template <class T = QWidget> T* control(const QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("%s has no control %s of the expected kind", qPrintable(window->objectName()), name);
    return c;
}
