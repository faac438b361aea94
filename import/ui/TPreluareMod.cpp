#include "import/ui/TPreluareMod.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TPreluareMod::TPreluareMod(QWidget* parent)
    : FormDialog(QStringLiteral("TPreluareMod"), QStringLiteral("Preluare date din Velmora9"), parent) {
    title()->setText(QStringLiteral("Alegeti modul de ordonare la preluare al gospodariilor"));
    Criteriu = new QComboBox(this);
    Criteriu->setObjectName(QStringLiteral("Criteriu"));
    Criteriu->addItems({QStringLiteral("Localitate, TIP, volum, pozitie 2009"),
                        QStringLiteral("Localitate, TIP, strada, numar 2009")});
    addRow(QStringLiteral("Criteriul de ordonare"), Criteriu, true);
    setButtonTexts(QStringLiteral("&Preia"), QStringLiteral("&Inchide"));
    walkFields({Criteriu}, true);
    saveButton()->setDefault(true);
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        m_taken = true;
        accept();
    });
}

std::optional<int> TPreluareMod::Choose() {
    m_taken = false;
    Criteriu->setFocus();
    exec();
    if (!m_taken)
        return std::nullopt;
    return Criteriu->currentIndex() == 1 ? 1 : 0;
}
