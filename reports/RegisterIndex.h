#pragma once

#include "register/PositionRow.h"
#include "reports/TemplateList.h"

#include <QList>

// The register index ("Opis") of a volume: its positions with number, name, roll and address,
// on the template "ModelOpis.xlsx" of the data folder.
class RegisterIndex {
public:
    enum class Order { ByPosition, ByName };

    // The positions as the index lists them: as given (the list's position order), or by
    // household name with ties in position order.
    static QList<PositionRow> ordered(QList<PositionRow> positions, Order order);

    // Writes the index of the listed positions of one volume; the header comes from the first.
    // An empty list writes nothing and asks for a balloon on the list `listControl`.
    static CommandOutcome write(const QList<PositionRow>& positions, Order order, const QString& listControl,
                                bool open = true, const Ask& ask = {});
};
