#include "households/ui/TNumericF.h"

#include <cmath>

TNumericF::TNumericF(QWidget* parent) : TNumericF(0, 0, parent) {}

TNumericF::TNumericF(int maskInt, int maskZec, QWidget* parent)
    : NumericEdit(10, parent), m_maskInt(maskInt), m_maskZec(maskZec) {}

double TNumericF::Value() const {
    return NumericInput::value(text());
}

qint64 TNumericF::intValue() const {
    return qint64(std::trunc(Value()));
}

NumericInput TNumericF::filter() const {
    return NumericInput::withMasks(m_maskInt, m_maskZec, maxLength());
}
