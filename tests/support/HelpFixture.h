#pragma once

#include "app/AppState.h"
#include "app/Platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Program, data and configuration folders of one test, and a recorder for what the program
// hands to the system to open.
struct HelpFixture {
    QTemporaryDir dir;
    QStringList opened;

    HelpFixture() {
        AppState& s = AppState::current();
        s.ProgramDir = dir.filePath(QStringLiteral("prog"));
        s.DataDir = s.LocalDataDir = s.ProgramDir + QStringLiteral("/Data");
        s.WindowsDir = dir.filePath(QStringLiteral("win"));
        for (const QString& d : {s.DataDir, s.WindowsDir})
            QDir().mkpath(d);
        Platform::setOpener([this](const QString& file) {
            opened << file;
            return true;
        });
    }
    ~HelpFixture() { Platform::setOpener({}); }

    QString program(const QString& name) const { return AppState::current().ProgramDir + '/' + name; }
};

// The text of a PDF as pdftotext gives it, blanks and line ends made single blanks; empty when
// the tool is missing or fails.
QString pdfText(const QString& pdf);
bool havePdfToText();
