#pragma once

#include <QValidator>

// Turns what is typed into an edit (or an editable list) into capitals as it is typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
