#pragma once

#include "reports/XlsxPack.h"

// The built-in "ModelTotal" workbook of the totals per chapter, made from the chapter layouts so
// its row labels and codes are those of the record window: the summary of volumes, then one sheet
// per chapter with a marker cell for every row and summed column, and chapter 11's buildings.
class ModelTotalTemplate {
public:
    static XlsxPack::Parts parts();
};
