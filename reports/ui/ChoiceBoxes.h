#pragma once

#include <QString>

class Database;
class QComboBox;
class QDate;
class QDateEdit;
class QWidget;

// The choice controls the report windows build alike: the locality and the register type, whose
// first item chooses all, and the dates of a period.
namespace ChoiceBoxes {

QComboBox* localityBox(QWidget* parent);
// `any` first, then the four register types.
QComboBox* typeBox(const QString& any, QWidget* parent);
// The register's localities afresh after `any`, and both boxes back on it. A failure to read them
// is shown over `window` and leaves `any` alone.
void resetPlaces(QWidget* window, Database& db, QComboBox* localit, QComboBox* tipra, const QString& any);
// Shown and typed as 01.12.2012, with a calendar to pick from.
QDateEdit* dateBox(const char* name, const QDate& date, QWidget* parent);

} // namespace ChoiceBoxes
