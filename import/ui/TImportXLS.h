#pragma once

#include <QString>

class QWidget;

// The main window's commands of the spreadsheet model: the import of a filled model and a copy of
// the empty one. The work is ImportModel's; this only asks and shows.
class TImportXLS {
public:
    // "Importa Baza din Model Excel": the file, the notice, the question, then the import with its
    // progress. True when the new register is ready: it replaces the current one as soon as the
    // current database is closed (the main window then closes, as after a restore).
    static bool ImportDinExcel(QWidget* parent, int year);
    // "Arata Model Excel Gol": the empty model, saved where the user chooses and opened.
    static void ArataModelExcelGol(QWidget* parent);

    // The file dialog; empty when cancelled.
    static QString ChooseFile(QWidget* parent);
};
