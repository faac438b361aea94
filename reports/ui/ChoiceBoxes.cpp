#include "reports/ui/ChoiceBoxes.h"

#include "app/ui/Present.h"
#include "register/Navigation.h"

#include <QComboBox>
#include <QDateEdit>

namespace ChoiceBoxes {

QComboBox* localityBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("Localit"));
    box->setMinimumWidth(220);
    return box;
}

QComboBox* typeBox(const QString& any, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("TipRA"));
    box->addItems({any, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    return box;
}

void resetPlaces(QWidget* window, Database& db, QComboBox* localit, QComboBox* tipra, const QString& any) {
    localit->clear();
    localit->addItem(any);
    Guarded(window, [&] { localit->addItems(Navigation::localities(db)); });
    localit->setCurrentIndex(0);
    tipra->setCurrentIndex(0);
}

QDateEdit* dateBox(const char* name, const QDate& date, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setDate(date);
    return d;
}

} // namespace ChoiceBoxes
