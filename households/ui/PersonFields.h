#pragma once

#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

// Small builders shared by the member and identification dialogs.
namespace PersonFields {
// A single-line edit of at most `maxLength` characters, turning letters into capitals when `upper`.
QLineEdit* edit(const QString& name, int maxLength, bool upper, QWidget* parent);
// A list the user picks from, or types into when `editable`.
QComboBox* list(const QString& name, const QStringList& items, bool editable, QWidget* parent);
// A birth-date picker whose lowest date stands for "not known" and shows blank.
QDateEdit* birthDate(const QString& name, QWidget* parent);
// The date a picker shows; invalid for "not known".
QDate dateOf(const QDateEdit* edit);
void setDate(QDateEdit* edit, const QDate& date);
// Selects the item of that text; an editable list shows the text even when it is not an item.
void selectText(QComboBox* list, const QString& text);
} // namespace PersonFields
