#include "support/ui/TVerNewF.h"

#include "app/Platform.h"
#include "app/ui/Present.h"
#include "support/NewEditionNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVerNewF::TVerNewF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVerNewF"));
    setWindowTitle(QStringLiteral("Novamora"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Atentie!"), this);
    QFont big = header->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 8);
    header->setFont(big);
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(header);

    auto* title = new QLabel(QStringLiteral("A aparut noul program <b>Novamora !</b>"), this);
    QFont mid = title->font();
    mid.setPointSize(mid.pointSize() + 3);
    title->setFont(mid);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The notice's texts, joined into the paragraphs they form.
    const QList<QStringList> paragraphs = {
        {QStringLiteral("Acesta va prelua datele din Velmora-2014,"), QStringLiteral("din anul 2014,"),
         QStringLiteral("avand posibilitatea sa optati pentru"),
         QStringLiteral("reordonarea pozitiilor dupa strada si numar sau sa pastrati ordinea din 2014.")},
        {QStringLiteral("Avand in vedere ca inca nu exista nici un act normativ pentru registrele agricole din 2015, "
                        "am pastrat vechea "),
         QStringLiteral("forma, iar pe masura ce vor apare noutati legislative, programul se va actualiza automat.")},
        {QStringLiteral("Pentru a-l instala, urmati urmatorii pasi:")},
        {QStringLiteral(
            "1. Luati de pe internet kitul de instalare (vedeti mai jos butonul care vi-l aduce automat).")},
        {QStringLiteral("2. Inchideti toate programele deschise !!")},
        {QStringLiteral("3. Porniti kitul de instalare si urmati pasii (RUN, Next...Next, Finish).")},
        {QStringLiteral("Daca aveti probleme, contactati furnizorul dvs. de Registru Agricol sau"),
         QStringLiteral(
             "din programul Velmora-2014, de la butonul Utilitare > Condica de sugestii, trimiteti un mesaj!")},
        {QStringLiteral("Va multumim!")},
    };
    for (const QStringList& paragraph : paragraphs) {
        auto* label = new QLabel(paragraph.join(QLatin1Char(' ')).simplified(), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addSpacing(8);

    DescarcaB = new QPushButton(QStringLiteral("Descarca Novamora varianta Completa"), this);
    InchideB = new QPushButton(QStringLiteral("Inchide fereastra"), this);
    DescarcaB->setAutoDefault(false);
    InchideB->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DescarcaB);
    buttons->addStretch();
    buttons->addWidget(InchideB);
    layout->addLayout(buttons);
    setMinimumWidth(640);

    connect(DescarcaB, &QPushButton::clicked, this, &TVerNewF::download);
    connect(InchideB, &QPushButton::clicked, this, &QDialog::reject);
}

void TVerNewF::download() {
    const QString location = NewEditionNotice::downloadLocation();
    if (location.isEmpty()) {
        Present(this, NewEditionNotice::noDownloadLocation());
        return;
    }
    // A location the system cannot open is reported by the opener; the notice stays.
    if (!Platform::ShellOpen(location))
        return;
    m_download = true;
    accept();
}

bool TVerNewF::ShowOnce(QWidget* parent) {
    if (!NewEditionNotice::takePending())
        return false;
    TVerNewF notice(parent);
    notice.exec();
    return notice.downloadChosen();
}
