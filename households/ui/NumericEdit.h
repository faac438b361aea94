#pragma once

#include "households/NumericInput.h"

#include <QLineEdit>

// A right-aligned single-line edit that takes, key by key, only what keeps it a well-formed
// number within its limits; a refused key is swallowed with a beep. Delete does nothing
// (characters go with Backspace), pasted text is taken only when typing it would be, and the
// whole text is selected on entry so that typing replaces it.
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(int maxLength, QWidget* parent = nullptr);

signals:
    // A key or a paste was refused (the edit beeped).
    void refused();

protected:
    virtual NumericInput filter() const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    NumericInput::State state() const;
    void apply(const NumericInput::Outcome& outcome);
    void beep();
    void pasteFiltered();
    void cutFiltered();
};
