#pragma once

#include "reports/RegisterIndex.h"

#include <QDialog>
#include <optional>

class QRadioButton;

// "Opis": how the register index is ordered. Remembers the last choice while the program runs.
class TOpisOrd : public QDialog {
    Q_OBJECT
public:
    explicit TOpisOrd(QWidget* parent = nullptr);

    // The order chosen; none when the user gives up.
    std::optional<RegisterIndex::Order> choose();

    QRadioButton* Ord1 = nullptr;
    QRadioButton* Ord2 = nullptr;

private:
    static RegisterIndex::Order s_last;
};
