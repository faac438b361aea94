#pragma once

// What every picture of the documentation needs: showing a window, saving it, and a small
// made-up register. A file of pictures registers its windows with a ScreenRegistrar:
//   static ScreenRegistrar cap2a{"cap2a", "capitolul 2a", [](const QString& file) { ... }};

#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;

struct Screen {
    const char* name;
    const char* description;
    std::function<bool(const QString& file)> render;
};

// Pictures added by other files, in the order their files register them.
QList<Screen>& registeredScreens();

struct ScreenRegistrar {
    ScreenRegistrar(const char* name, const char* description, std::function<bool(const QString&)> render) {
        registeredScreens().append({name, description, std::move(render)});
    }
};

// Lets a shown window lay itself out and paint.
void settle(QWidget* w);
// Saves what the window shows, with its caption drawn above it.
bool saveImage(QWidget* w, const QString& file);
// A window that is simply shown.
bool saveWindow(QWidget* w, const QString& file);
// A window that runs modally inside `run`: it is saved and closed as soon as it appears.
bool saveModal(const QString& file, const std::function<void()>& run);

// A made-up register of a few villages in a temporary folder, the program's data folder meanwhile.
struct SampleRegister {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    explicit SampleRegister(int positions = 40);
    qint64 firstPosition();
};
