#pragma once

#include "households/ui/NumericEdit.h"

// The older numeric edit with one combined limit: `Mask` 8.2 allows 8 digits before the
// separator and 2 after it; greater than 0 forbids the minus sign; 0 places no limit.
// Callers read it through its text.
class TNumeric : public NumericEdit {
    Q_OBJECT
    Q_PROPERTY(double Mask READ mask WRITE setMask)
public:
    explicit TNumeric(QWidget* parent = nullptr);

    double mask() const { return m_mask; }
    void setMask(double mask) { m_mask = mask; }

protected:
    NumericInput filter() const override;

private:
    double m_mask = 0;
};
