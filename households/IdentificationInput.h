#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// What the identification dialogs collect for one position: the block fields of IDENTIFICARE,
// each under the object name of its control (the column is that name in capitals: "Strada1" is
// STRADA1), and the personal data of the head or legal representative kept in chapter-1 row 1.
struct IdentificationInput {
    int tipra = 1;
    QHash<QString, QString> fields;

    QString nume;
    QString init;
    QString prenume;
    QString cnp; // types 1-2: the same code as CNP1; types 3-4: the representative's own code
    QString sex = QStringLiteral("M");
    QDate datan; // invalid: not known
    QString decedat = QStringLiteral("NU");

    QString field(const QString& control) const { return fields.value(control); }
    void set(const QString& control, const QString& text) { fields.insert(control, text); }

    // The controls of the block fields the dialog of a register type edits, in save order.
    static QStringList controls(int tipra);
};
