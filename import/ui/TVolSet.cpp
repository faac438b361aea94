#include "import/ui/TVolSet.h"

#include "app/ui/BalloonHint.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* shown(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TVolSet::TVolSet(QWidget* parent)
    : FormDialog(QStringLiteral("TVolSet"), QStringLiteral("Preluare Date din 2009"), parent) {
    title()->setText(QStringLiteral("Definire volum 2010-2014"));
    Localit = shown(QStringLiteral("Localit"), this);
    Tip = shown(QStringLiteral("Tip"), this);
    Volum = shown(QStringLiteral("Volum"), this);
    addRow(QStringLiteral("Localitatea"), Localit);
    addRow(QStringLiteral("TIP"), Tip);
    addRow(QStringLiteral("Volumul"), Volum);
    NrPoz = new QLineEdit(this);
    NrPoz->setObjectName(QStringLiteral("NrPoz"));
    NrPoz->setMaxLength(3);
    NrPoz->setValidator(new QIntValidator(0, TakeOver::MaxPositions, NrPoz));
    addRow(QStringLiteral("Numar de pozitii"), NrPoz);
    NuMaiIntreba = new QCheckBox(QStringLiteral("Nu ma mai intreba !"), this);
    NuMaiIntreba->setObjectName(QStringLiteral("NuMaiIntreba"));
    addUnder(NuMaiIntreba);
    setButtonTexts(QStringLiteral("&Continua"), QStringLiteral("&Opreste"));
    walkFields({NrPoz}, true);
    connect(saveButton(), &QPushButton::clicked, this, &TVolSet::ContinuaClick);
}

VolumeAnswer TVolSet::Ask(const VolumeQuestion& volume) {
    Localit->setText(volume.localit);
    Tip->setText(QString::number(volume.tipra));
    Volum->setText(QString::number(volume.volum));
    NuMaiIntreba->setChecked(false);
    m_go = false;
    NrPoz->setFocus();
    NrPoz->selectAll();
    exec();
    VolumeAnswer answer;
    answer.stop = !m_go;
    answer.positions = NrPoz->text().toInt();
    answer.dontAskAgain = NuMaiIntreba->isChecked();
    return answer;
}

void TVolSet::ContinuaClick() {
    if (NrPoz->text().toInt() < TakeOver::MinPositions) {
        ShowProblemHint(QStringLiteral("Sunt prea putine pozitii intr-un registru!"), NrPoz);
        NrPoz->setFocus();
        return;
    }
    m_go = true;
    accept();
}
