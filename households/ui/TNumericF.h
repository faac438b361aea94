#pragma once

#include "households/ui/NumericEdit.h"

// The numeric edit of the dialogs: at most `MaskInt` digits before the separator (a value
// greater than 0 also forbids the minus sign) and `MaskZec` after it (0 forbids the separator).
class TNumericF : public NumericEdit {
    Q_OBJECT
    Q_PROPERTY(int MaskInt READ maskInt WRITE setMaskInt)
    Q_PROPERTY(int MaskZec READ maskZec WRITE setMaskZec)
public:
    explicit TNumericF(QWidget* parent = nullptr);
    TNumericF(int maskInt, int maskZec, QWidget* parent = nullptr);

    int maskInt() const { return m_maskInt; }
    void setMaskInt(int digits) { m_maskInt = digits; }
    int maskZec() const { return m_maskZec; }
    void setMaskZec(int digits) { m_maskZec = digits; }

    // The number shown; 0 when the text is not one.
    double Value() const;
    // The number shown as a whole number, for fields without decimals.
    qint64 intValue() const;

protected:
    NumericInput filter() const override;

private:
    int m_maskInt = 0;
    int m_maskZec = 0;
};
