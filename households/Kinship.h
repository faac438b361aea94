#pragma once

#include <QString>
#include <QStringList>

// The relationship of a household member to the head, as the member dialog lists it, and the
// code chapter 1 keeps for it (1 head, 2 spouse, 3 child, 4 other relative, 5 not related).
class Kinship {
public:
    Kinship() = delete;

    static const QString Head;       // "cap de gospodarie"
    static const QString Spouse;     // "sot/sotie"
    static const QString NotRelated; // "neinrudit"

    // The fourteen texts of the list, in the list's order.
    static const QStringList& Names();
    // 1..5 for a text of the list, 0 for any other.
    static int RelationCode(const QString& text);
};
