#pragma once

class Database;
class QWidget;

// The windows of the take-over from the previous edition and of the other program's parcels:
// they gather the answers and show the progress; the work is the import library's.
namespace TakeOverWindows {
// At the record window's opening: a stopped take-over to go on with, or the previous edition
// found on this machine to take over into an empty register.
void AtRecordWindowOpening(Database& db, QWidget* parent, int year);
// "Preluare date din Velmora9...": the folder chosen by hand.
void PreluareClick(Database& db, QWidget* parent, int year);
// "Import Corvena": the folder picker, then the import.
void ImportCorvena1Click(Database& db, QWidget* parent);
} // namespace TakeOverWindows
