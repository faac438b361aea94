#pragma once

#include <QApplication>

// The program's application object. Every command guards itself; this is the last net under
// them: an error that still reaches the event loop is shown as its message and work goes on,
// instead of ending the process.
class VelmoraApplication : public QApplication {
public:
    VelmoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
