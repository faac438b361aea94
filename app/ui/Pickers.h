#pragma once

#include <QString>

class QWidget;

// File and folder pickers. Tests queue the next answer (an empty text stands for "cancelled"),
// so commands that ask for a file run without a modal dialog.
class Pickers {
public:
    static QString existingDirectory(QWidget* parent, const QString& title, const QString& startDir = {});
    static QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& startDir = {});
    static QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix, const QString& startDir = {});

    static void queueAnswer(const QString& path);
    static void reset();
};
