#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The controls every window of the program builds the same way, so they look and behave alike.
namespace FormControls {

// A command button of a window's panel: named for the rules and tests, with its hint, and never
// pressed by Enter typed into a field.
QPushButton* commandButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent);
// A small caption beside a value.
QLabel* caption(const QString& text, QWidget* parent);
// The large centred title of a dialog ("Adaugare Volum"), `extraPoints` above the usual size.
QLabel* dialogTitle(const QString& text, QWidget* parent, int extraPoints = 4);
// A list of records to look at and choose from: never edited in place, whole rows chosen one at a
// time, one text line a row, and Tab going on to the next control instead of along the cells.
void recordList(QTableView* list);

} // namespace FormControls
