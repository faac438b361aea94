#include "households/ui/PersonFields.h"

#include "households/ui/UpperCaseValidator.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {
// The date the register's old files use for "not known".
const QDate kUnknown(1899, 12, 30);
} // namespace

namespace PersonFields {

QLineEdit* edit(const QString& name, int maxLength, bool upper, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (upper)
        e->setValidator(new UpperCaseValidator(e));
    return e;
}

QComboBox* list(const QString& name, const QStringList& items, bool editable, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
    }
    return c;
}

QDateEdit* birthDate(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(kUnknown);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kUnknown);
    return d;
}

QDate dateOf(const QDateEdit* edit) {
    const QDate d = edit->date();
    return d <= kUnknown ? QDate() : d;
}

void setDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() && date > kUnknown ? date : kUnknown);
}

void selectText(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    if (i >= 0)
        list->setCurrentIndex(i);
    else if (list->isEditable())
        list->setEditText(text);
}

} // namespace PersonFields
