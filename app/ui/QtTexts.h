#pragma once

// Installs the Romanian texts of Qt's own dialogs and menus (file pickers, the edit menu of a
// text field, standard buttons), carried inside the program. Once per process.
void InstallQtTexts();
