#include "maintenance/ui/TForm21.h"

#include "app/AppState.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "app/ui/TContor.h"
#include "maintenance/Backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TForm21::TForm21(Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(QStringLiteral("Copie - inlocuieste baza de date"));
    auto* layout = new QVBoxLayout(this);
    SaveDate = new QPushButton(QStringLiteral("Salveaza o copie a datelor"), this);
    LoadDate = new QPushButton(QStringLiteral("Incarca o salvare anterioara"), this);
    for (QPushButton* b : {SaveDate, LoadDate}) {
        b->setMinimumHeight(48);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    SaveDate->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    LoadDate->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // An archive being worked in cannot be replaced by another one.
    LoadDate->setEnabled(AppState::current().OpenArchive.isEmpty());
    setMinimumWidth(360);
    connect(SaveDate, &QPushButton::clicked, this, &TForm21::SaveDateClick);
    connect(LoadDate, &QPushButton::clicked, this, &TForm21::LoadDateClick);
}

bool TForm21::Run() {
    m_restored = false;
    exec();
    return m_restored;
}

void TForm21::SaveDateClick() {
    const AppState& s = AppState::current();
    QString target = Pickers::saveFileName(this, QStringLiteral("Unde salvam datele ?"),
                                           QStringLiteral("Arhiva Velmora (*.vm1)"), QStringLiteral("vm1"));
    if (target.isEmpty())
        return;
    if (!target.endsWith(QLatin1String(".vm1"), Qt::CaseInsensitive))
        target += QStringLiteral(".vm1");
    // The backup logic refuses a target inside the data folder; asked here first, so nothing is
    // asked about a file that will not be written. The local folder counts too in network mode.
    if (!Backup::targetProblem(s.DataDir, target).isEmpty() ||
        !Backup::targetProblem(s.LocalDataDir, target).isEmpty()) {
        Mesaj(QStringLiteral("Salvare date"), QStringLiteral("Nu puteti salva aici!"), MesajOK, MesajError);
        return;
    }
    if (QFileInfo::exists(target) &&
        Mesaj(QStringLiteral("Atentionare"),
              QStringLiteral("Vreti sa inlocuiti salvarea ") + target + QStringLiteral("?"), MesajDa | MesajNu,
              MesajWarning) != MesajResultDa)
        return;
    // The old backup is replaced only once the new one is complete, so it is not deleted first.
    hide();
    TContor::instance()->setText(QStringLiteral("Pregatesc datele..."));
    ShowProgress();
    QString error;
    const bool ok = Backup::WriteArchive(m_db, s.DataDir, target, s.WindowsDir + QStringLiteral("/Temp"), &error,
                                         &TContor::showStage);
    HideProgress();
    accept();
    if (ok)
        Mesaj(QStringLiteral("Informatie"), QStringLiteral("Salvare incheiata cu succes !"), MesajOK, MesajInfo);
    else
        Mesaj(QStringLiteral("Salvare"), error, MesajOK, MesajError);
}

void TForm21::LoadDateClick() {
    const AppState& s = AppState::current();
    if (Mesaj(QStringLiteral("Incarcare date"),
              QStringLiteral("Prin preluarea datelor dintr-o salvare anterioara,\rse sterg datele curente si sunt "
                             "inlocuite cu cele din salvare!\rContinuam operatiunea?"),
              MesajDa | MesajNu, MesajWarning) != MesajResultDa)
        return;
    const QString archive = Pickers::openFileName(this, QStringLiteral("Indicati salvarea precedenta Velmora."),
                                                  QStringLiteral("Salvare Velmora (*.vm1)"));
    if (archive.isEmpty())
        return;
    if (!QFileInfo(archive).isFile()) {
        Mesaj(QStringLiteral("Eroare"), QStringLiteral("Salvarea ") + archive + QStringLiteral(" nu exista !"), MesajOK,
              MesajError);
        return;
    }
    hide();
    TContor::instance()->setText(QStringLiteral("Desfac baza de date..."));
    ShowProgress();
    QString error;
    const bool ok = Backup::prepareRestore(archive, s.DataDir, &error, &TContor::showStage);
    HideProgress();
    if (ok) {
        Mesaj(QStringLiteral("Informatie"),
              QStringLiteral("Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !"), MesajOK,
              MesajInfo);
        m_restored = true;
        accept();
    } else {
        Mesaj(QStringLiteral("Restaurare date"), QStringLiteral("Restaurare esuata!") + QStringLiteral("\r") + error,
              MesajOK, MesajError);
        show();
    }
}
