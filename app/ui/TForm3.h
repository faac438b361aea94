#pragma once

#include <QMainWindow>

// The main window.
class TForm3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};
