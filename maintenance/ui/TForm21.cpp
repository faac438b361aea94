#include "maintenance/ui/TForm21.h"

#include "app/AppState.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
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
        Present(this, UserMessage::box(MessageKind::Error, QStringLiteral("Salvare date"),
                                       QStringLiteral("Nu puteti salva aici!")));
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
    const CommandOutcome outcome =
        Backup::WriteArchive(m_db, s.DataDir, target, s.WindowsDir + QStringLiteral("/Temp"), &TContor::showStage);
    HideProgress();
    accept();
    Present(this, outcome.message);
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
        Present(this, UserMessage::box(MessageKind::Error, QStringLiteral("Eroare"),
                                       QStringLiteral("Salvarea ") + archive + QStringLiteral(" nu exista !")));
        return;
    }
    hide();
    TContor::instance()->setText(QStringLiteral("Desfac baza de date..."));
    ShowProgress();
    const CommandOutcome outcome = Backup::prepareRestore(archive, s.DataDir, &TContor::showStage);
    HideProgress();
    Present(this, outcome.message);
    if (outcome.done) {
        m_restored = true;
        accept();
    } else {
        show();
    }
}
