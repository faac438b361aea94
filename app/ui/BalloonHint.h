#pragma once

#include <QString>

class QWidget;

// Short remarks pointing at a control: a balloon near the control for a few seconds.
void ShowProblemHint(const QString& text, QWidget* control); // error icon, title "Problema !"
void ShowWarningHint(const QString& text, QWidget* control); // warning icon, title "Atentie!"

namespace BalloonHooks {
// The last balloon's title and text, for tests.
QString lastTitle();
QString lastText();
QWidget* lastControl();
void reset();
} // namespace BalloonHooks
