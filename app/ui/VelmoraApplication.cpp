#include "app/ui/VelmoraApplication.h"

#include "app/ui/Present.h"

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    if (const auto failure = CommandError::run([&] { handled = QApplication::notify(receiver, event); }))
        Present(QApplication::activeWindow(), *failure);
    return handled;
}
