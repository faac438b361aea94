#include "maintenance/ui/TMutaAnF.h"

#include "app/MainRules.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Present.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QComboBox* list(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

void refill(QComboBox* c, const QStringList& values) {
    c->clear();
    c->addItem(TMutaAnF::All);
    c->addItems(values);
    c->setCurrentIndex(0);
}

std::optional<int> numberOf(const QComboBox* c) {
    bool ok = false;
    const int n = c->currentText().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

const QString TMutaAnF::All = QStringLiteral("* toate *");

TMutaAnF::TMutaAnF(Database& db, QWidget* parent)
    : FormDialog(QStringLiteral("TMutaAnF"), QStringLiteral("Muta datele de pe un An pe altul"), parent), m_db(db) {
    DinAnul = list(QStringLiteral("DinAnul"), this);
    InAnul = list(QStringLiteral("InAnul"), this);
    DinAnul->addItems(MainRules::years());
    InAnul->addItems(MainRules::years());
    addRow(QStringLiteral("Copie datele din anul"), DinAnul);
    addRow(QStringLiteral("in anul"), InAnul);

    auto* positions = new QGroupBox(QStringLiteral("Alegeti ce pozitii sa copiem"), this);
    auto* pg = new QGridLayout(positions);
    TipRA = list(QStringLiteral("TipRA"), positions);
    TipRA->addItems({All, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Localit = list(QStringLiteral("Localit"), positions);
    Localit->setMinimumWidth(220);
    Volum = list(QStringLiteral("Volum"), positions);
    Poz = list(QStringLiteral("Poz"), positions);
    const QList<QPair<QString, QComboBox*>> filters = {{QStringLiteral("TIP"), TipRA},
                                                       {QStringLiteral("Localitatea"), Localit},
                                                       {QStringLiteral("Volumul"), Volum},
                                                       {QStringLiteral("Pozitia"), Poz}};
    for (int i = 0; i < filters.size(); ++i) {
        pg->addWidget(new QLabel(filters.at(i).first, positions), 0, i);
        pg->addWidget(filters.at(i).second, 1, i);
    }
    addBelow(positions);

    auto* chapters = new QGroupBox(QStringLiteral("Alegeti ce capitole sa copiem"), this);
    auto* cg = new QGridLayout(chapters);
    const QList<CopyYear::Chapter>& all = CopyYear::chapters();
    const int half = static_cast<int>((all.size() + 1) / 2);
    for (int i = 0; i < all.size(); ++i) {
        auto* box = new QCheckBox(all.at(i).caption, chapters);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        cg->addWidget(box, i % half, i / half);
        boxes << box;
    }
    addBelow(chapters);

    setButtonTexts(QStringLiteral("&Copie"), QStringLiteral("&Renunt"));
    walkFields({DinAnul, InAnul, TipRA, Localit, Volum, Poz});
    connect(saveButton(), &QPushButton::clicked, this, &TMutaAnF::MemoButClick);
}

bool TMutaAnF::Run() {
    m_accepted = false;
    Guarded(this, [&] {
        const CopyYear::Lists l = CopyYear::lists(m_db);
        refill(Localit, l.localities);
        refill(Volum, l.volumes);
        refill(Poz, l.positions);
    });
    TipRA->setCurrentIndex(0);
    DinAnul->setCurrentIndex(0);
    InAnul->setCurrentIndex(0);
    DinAnul->setFocus();
    exec();
    return m_accepted;
}

CopyYear::Choice TMutaAnF::choice() const {
    CopyYear::Choice c;
    c.fromYear = DinAnul->currentText().toInt();
    c.toYear = InAnul->currentText().toInt();
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            c.chapters << CopyYear::chapters().at(i).name;
    }
    c.tipra = numberOf(TipRA);
    if (Localit->currentText() != All)
        c.localit = Localit->currentText();
    c.volum = numberOf(Volum);
    c.poz = numberOf(Poz);
    return c;
}

void TMutaAnF::MemoButClick() {
    const QString source = DinAnul->currentText();
    const QString target = InAnul->currentText();
    if (source == target) {
        ShowProblemHint(QStringLiteral("Combinatia asta de ani este incorecta!"), InAnul);
        return;
    }
    if (target.toInt() < source.toInt() && Mesaj(QStringLiteral("Copiere date"),
                                                 QStringLiteral("Sigur copiem datele din anul ") + source +
                                                     QStringLiteral(" in anul ") + target + QStringLiteral("?"),
                                                 MesajDa | MesajNu, MesajWarning) != MesajResultDa)
        return;
    m_accepted = true;
    accept();
}
