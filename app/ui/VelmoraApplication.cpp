#include "app/ui/VelmoraApplication.h"

#include "app/ui/Mesaj.h"
#include "app/ui/Present.h"

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ShowOpenFailures();
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    if (const auto failure = CommandError::run([&] { handled = QApplication::notify(receiver, event); }))
        Present(QApplication::activeWindow(), *failure);
    return handled;
}
