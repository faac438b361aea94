#pragma once

#include "app/ui/FormDialog.h"
#include "import/TakeOver.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "Preluare Date din 2009": the number of positions of the volume about to be made by the
// take-over, or a stop there.
class TVolSet : public FormDialog {
    Q_OBJECT
public:
    explicit TVolSet(QWidget* parent = nullptr);

    // Shows the volume and waits for "&Continua" (25 positions or more) or "&Opreste".
    VolumeAnswer Ask(const VolumeQuestion& volume);

    QLabel* Localit = nullptr;
    QLabel* Tip = nullptr;
    QLabel* Volum = nullptr;
    QLineEdit* NrPoz = nullptr;
    QCheckBox* NuMaiIntreba = nullptr;

public slots:
    void ContinuaClick();

private:
    bool m_go = false;
};
