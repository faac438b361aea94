#include "app/ui/TForm3.h"

#include "app/AppState.h"

#include <QLabel>
#include <QStatusBar>

TForm3::TForm3(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velmora - Registrul agricol 2010-2014"));
    resize(900, 600);
    statusBar()->addWidget(new QLabel(AppState::current().DataDir, this));
}
