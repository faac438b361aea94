#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The identification page of the record window: the blocks of the identification row, the
// captions of their fields, and which panels a register type shows.
class IdentificationLayout {
public:
    struct Field {
        QString column;
        QString caption;
        int span = 1; // in fields of a line; a line holds Columns of them
    };
    struct Block {
        QString panel; // several blocks may share a panel, shown and hidden together
        QString title;
        QList<Field> fields;
    };

    static constexpr int Columns = 4;

    // In page order: household head, domicile, legal entity, its representative, subunit.
    static const QList<Block>& blocks();
    // Panels shown for a register type: "Tabel1" and "Tabel2" for persons, "Tabel3" for a legal
    // entity of the locality, "Tabel3" and "Tabel4" for one from elsewhere; none for other values.
    static QStringList panelsFor(qint64 tipra);
};
