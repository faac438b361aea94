#include "households/ui/TNumeric.h"

TNumeric::TNumeric(QWidget* parent) : NumericEdit(16, parent) {}

NumericInput TNumeric::filter() const {
    return NumericInput::withMask(m_mask, maxLength());
}
