#pragma once

class Database;
class QWidget;
class TMutaAnF;

// The main window's data operations: adding a backup's positions, copying between years, and
// putting chapter 2a's vineyards on fruit. Each asks what the menu asks, runs the logic under the
// progress window and shows its outcome.
class DataOperations {
public:
    DataOperations() = delete;

    // "Adaugare date dintr-o salvare": the archive, its check, the two questions, the merge.
    static void AddSaveBClick(Database& db, QWidget* parent);
    // "Copie datele de pe un An pe altul": the year-copy window, the warning, the copy.
    static void CopiedateledepeunAnpealtan1Click(Database& db, TMutaAnF& window);
    // "Cap.2 a) - Copie Total vie (04) la Vie pe rod (05).", for the working year.
    static void Copie04pe05Click(Database& db, QWidget* parent, int year);
};
