#pragma once

#include "app/ui/FormDialog.h"

#include <optional>

class QComboBox;

// "Preluare date din Velmora9": the order in which the previous edition's households become
// positions.
class TPreluareMod : public FormDialog {
    Q_OBJECT
public:
    explicit TPreluareMod(QWidget* parent = nullptr);

    // The order chosen with "&Preia" (0 or 1); nothing after "&Inchide" or Escape.
    std::optional<int> Choose();

    QComboBox* Criteriu = nullptr;

private:
    bool m_taken = false;
};
