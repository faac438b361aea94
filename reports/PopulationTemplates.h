#pragma once

#include "reports/XlsxPack.h"

#include <QStringList>

// The built-in workbooks of the population lists, the street registers and the accounting
// reports, drawn in code as printed municipal lists: the commune and county on top, the title,
// column heads repeated on every page, framed cells and page numbers. Each detail row, label
// marker and total formula sits where its report fills it.
class PopulationTemplates {
public:
    // "EviPop", "ListaPers", "NrMem", "NomStradal", "NomStradal2", "Contab", "CCT", "CCC".
    static const QStringList& stems();
    // Empty for a name that is not one of them.
    static XlsxPack::Parts parts(const QString& stem);
};
