#include "app/ui/TForm4.h"

#include "app/ui/Present.h"

#include "app/AdminPassword.h"
#include "app/AdminSettings.h"
#include "app/IniFile.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "store/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// The town hall's name is kept in upper case, so it is typed (and pasted) that way.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

QLabel* pathLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

TForm4::TForm4(QWidget* parent) : FormDialog(QStringLiteral("TForm4"), QStringLiteral("Administrare program"), parent) {
    TipLocC = new QComboBox(this);
    TipLocC->addItems(AdminSettings::LocalityTypes());
    ComunaE = new QLineEdit(this);
    ComunaE->setValidator(new UpperCase(ComunaE));
    JudetC = new QComboBox(this);
    JudetC->addItems(AdminSettings::Counties());
    JudetC->setMaxVisibleItems(20);
    CFE = new QLineEdit(this);
    PrimarE = new QLineEdit(this);
    SecretarE = new QLineEdit(this);
    AutoArenda = new QCheckBox(
        QStringLiteral("Suprafetele Date / Primite in arenda (Cap.3) sa fie calculate automat din Cap.2 b)"), this);

    ParolaNoua = new QLineEdit(this);
    IncaOdata = new QLineEdit(this);
    for (QLineEdit* box : {ParolaNoua, IncaOdata}) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    SchimbaB = new QPushButton(QStringLiteral("&Schimba parola"), this);

    CaleServer = pathLabel(this);
    CaleSalvari = pathLabel(this);
    ModiCaleB = new QPushButton(QStringLiteral("Modificare cale server."), this);
    DelCaleB = new QPushButton(QStringLiteral("Stergere cale server. Lucru local."), this);
    ModiSaveB = new QPushButton(QStringLiteral("Modificare cale salvari automate."), this);
    DelSaveB = new QPushButton(QStringLiteral("Stergere cale salvari automate."), this);

    const struct {
        QWidget* control;
        const char* name;
    } names[] = {{TipLocC, "TipLocC"},         {ComunaE, "ComunaE"},
                 {JudetC, "JudetC"},           {CFE, "CFE"},
                 {PrimarE, "PrimarE"},         {SecretarE, "SecretarE"},
                 {AutoArenda, "AutoArenda"},   {CaleServer, "CaleServer"},
                 {CaleSalvari, "CaleSalvari"}, {ParolaNoua, "ParolaNoua"},
                 {IncaOdata, "IncaOdata"},     {SchimbaB, "SchimbaB"},
                 {ModiCaleB, "ModiCaleB"},     {DelCaleB, "DelCaleB"},
                 {ModiSaveB, "ModiSaveB"},     {DelSaveB, "DelSaveB"}};
    for (const auto& n : names)
        n.control->setObjectName(QString::fromLatin1(n.name));
    saveButton()->setObjectName(QStringLiteral("SaveBut"));
    closeButton()->setObjectName(QStringLiteral("RenuntB"));
    closeButton()->setText(QStringLiteral("&Renunt"));

    addRow(QStringLiteral("Tip localitate"), TipLocC);
    addRow(QStringLiteral("Denumire primarie"), ComunaE, true);
    addRow(QStringLiteral("Judetul"), JudetC);
    addRow(QStringLiteral("Cod fiscal"), CFE, true);
    addRow(QStringLiteral("Primar"), PrimarE, true);
    addRow(QStringLiteral("Secretar"), SecretarE, true);
    addSpanning(AutoArenda, Qt::AlignLeft);

    auto* passwordBox = new QGroupBox(QStringLiteral("Parola de administrator"), this);
    auto* passwordForm = new QFormLayout(passwordBox);
    passwordForm->addRow(QStringLiteral("Parola noua"), ParolaNoua);
    passwordForm->addRow(QStringLiteral("Inca odata"), IncaOdata);
    passwordForm->addRow(SchimbaB);
    addBelow(passwordBox);

    auto* pathsBox = new QGroupBox(QStringLiteral("Cai"), this);
    auto* paths = new QFormLayout(pathsBox);
    paths->addRow(QStringLiteral("Cale Server :"), CaleServer);
    auto* serverButtons = new QHBoxLayout;
    serverButtons->addWidget(ModiCaleB);
    serverButtons->addWidget(DelCaleB);
    paths->addRow(serverButtons);
    paths->addRow(QStringLiteral("Cale Salvari :"), CaleSalvari);
    auto* backupButtons = new QHBoxLayout;
    backupButtons->addWidget(ModiSaveB);
    backupButtons->addWidget(DelSaveB);
    paths->addRow(backupButtons);
    addBelow(pathsBox);
    // The path labels wrap, so the window keeps the size its layout gives it rather than a fixed one.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);

    // Enter walks the settings and ends on "&Memoreaza", which it then presses; in the password
    // boxes it goes from the first to the second and then changes the password.
    walkFields({TipLocC, ComunaE, JudetC, CFE, PrimarE, SecretarE, AutoArenda});
    new EnterChain(this, {ParolaNoua, IncaOdata, SchimbaB}, true);
    const QList<QWidget*> tabOrder{AutoArenda, ParolaNoua, IncaOdata, SchimbaB,     ModiCaleB,
                                   DelCaleB,   ModiSaveB,  DelSaveB,  saveButton(), closeButton()};
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i), tabOrder.at(i + 1));

    connect(SchimbaB, &QPushButton::clicked, this, &TForm4::MemoPass);
    connect(ModiCaleB, &QPushButton::clicked, this, &TForm4::ModiCaleBClick);
    connect(DelCaleB, &QPushButton::clicked, this, &TForm4::DelCaleBClick);
    connect(ModiSaveB, &QPushButton::clicked, this, &TForm4::ModiSaveBClick);
    connect(DelSaveB, &QPushButton::clicked, this, &TForm4::DelSaveBClick);
    connect(saveButton(), &QPushButton::clicked, this, &TForm4::SaveButClick);
}

void TForm4::LoadSettings() {
    showSettings();
    showPaths(AdminSettings::startupBackupFolder());
}

void TForm4::prepare() {
    // Settings are read again at every opening, so edits left by "&Renunt" are not shown as if
    // they had been stored, and changes made by another workstation appear.
    showSettings();
    const QString backup = AdminSettings::backupPath();
    showPaths(backup.isEmpty() ? AdminSettings::BackupOff : backup);
    ParolaNoua->clear();
    IncaOdata->clear();
    TipLocC->setFocus();
}

int TForm4::Run() {
    prepare();
    return exec();
}

void TForm4::showSettings() {
    const AdminSettings s = AdminSettings::load();
    TipLocC->setCurrentIndex(s.TipLoc);
    ComunaE->setText(s.Comuna);
    JudetC->setCurrentIndex(s.Judet);
    CFE->setText(s.CFE);
    PrimarE->setText(s.Primar);
    SecretarE->setText(s.Secretar);
    AutoArenda->setChecked(s.AutoArenda);
}

void TForm4::showPaths(const QString& backupFolder) {
    const QString server = AdminSettings::serverPath();
    CaleServer->setText(server.isEmpty() ? QStringLiteral("-") : server);
    CaleSalvari->setText(backupFolder);
}

void TForm4::endProgram() {
    m_mustEnd = true;
    emit endProgramRequested();
    reject();
}

void TForm4::MemoPass() {
    const QString first = ParolaNoua->text();
    if (first != IncaOdata->text()) {
        Mesaj(QStringLiteral("Eroare la completare"),
              QStringLiteral("Nu ati scris parola noua la fel in cele doua casute !"), MesajOK, MesajError);
        QApplication::beep();
        return;
    }
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        if (first.isEmpty()) {
            if (Mesaj(QStringLiteral("Eroare la completare"),
                      QStringLiteral("ATENTIE !\r\nDoriti sa dezactivati parola de administrator?"), MesajDa | MesajNu,
                      MesajWarning) == MesajResultDa)
                AdminPassword::clear();
            return;
        }
        if (!AdminPassword::set(first)) {
            Mesaj(QStringLiteral("Eroare"), QStringLiteral("Parola nu a putut fi memorata! Incercati din nou."),
                  MesajOK, MesajError);
            return;
        }
        ParolaNoua->clear();
        IncaOdata->clear();
        Mesaj(QStringLiteral("Confirmare"), QStringLiteral("Parola a fost schimbata cu succes!"), MesajOK, MesajInfo);
    });
}

void TForm4::ModiCaleBClick() {
    // A database server is named by its address and tried before it is kept; a shared folder is picked.
    if (Mesaj(QStringLiteral("Modificare cale server."),
              QStringLiteral("Baza de date este pe un server PostgreSQL?\r"
                             "Alegeti Nu pentru un director din retea."),
              MesajDa | MesajNu, MesajQuestion) == MesajResultDa) {
        const QString current = AdminSettings::serverPath();
        bool ok = false;
        const QString address =
            QInputDialog::getText(
                this, QStringLiteral("Conectare server"),
                QStringLiteral("Adresa bazei de date (postgresql://server/baza?user=utilizator).\n"
                               "Parola nu se scrie aici: ea sta in fisierul de parole al PostgreSQL (~/.pgpass)."),
                QLineEdit::Normal, Database::isServerAddress(current) ? current : QStringLiteral("postgresql://"), &ok)
                .trimmed();
        if (!ok || address.isEmpty())
            return;
        Guarded(this, [&] {
            if (const QString why = AdminSettings::connectServerAddress(address); !why.isEmpty()) {
                Mesaj(QStringLiteral("Conectare server"), why, MesajOK, MesajError);
                return;
            }
            CaleServer->setText(address);
            Mesaj(QStringLiteral("Conectat la server"),
                  QStringLiteral("Conectarea la server a reusit!\rPorniti programul din nou !"), MesajOK, MesajInfo);
            endProgram();
        });
        return;
    }
    const QString picked = Pickers::existingDirectory(this, QStringLiteral("Indicati baza de date din retea"));
    if (picked.isEmpty())
        return;
    const QString folder = AdminSettings::folderFromPicker(picked);
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        switch (AdminSettings::connectServer(folder)) {
        case AdminSettings::ServerFolder::ThisDatabase:
            Mesaj(QStringLiteral("Selectare Cale salvari"), QStringLiteral("Nu puteti salva aici!"), MesajOK,
                  MesajError);
            return;
        case AdminSettings::ServerFolder::NotARegister:
            Mesaj(QStringLiteral("Conectare server"),
                  QStringLiteral("Baza de date ") + folder +
                      QStringLiteral("\rNU este corecta!\rVerificati ce-ati ales!"),
                  MesajOK, MesajError);
            return;
        case AdminSettings::ServerFolder::Accepted:
            CaleServer->setText(folder);
            Mesaj(QStringLiteral("Conectat la server"),
                  QStringLiteral("Conectarea la server a reusit!\rPorniti programul din nou !"), MesajOK, MesajInfo);
            endProgram();
            return;
        }
    });
}

void TForm4::DelCaleBClick() {
    if (CaleServer->text().trimmed().size() < 2) {
        ShowProblemHint(QStringLiteral("Nu aveti ce sterge."), CaleServer);
        return;
    }
    if (Mesaj(QStringLiteral("Stergere cale server"), QStringLiteral("Doriti sa va deconectati de la server?"),
              MesajDa | MesajNu, MesajQuestion) != MesajResultDa)
        return;
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        AdminSettings::disconnectServer();
        CaleServer->setText(QStringLiteral("  -"));
        Mesaj(QStringLiteral("Deconectat de la server"),
              QStringLiteral("Sunteti deconectat de la server!\rPorniti programul din nou !"), MesajOK, MesajInfo);
        endProgram();
    });
}

void TForm4::ModiSaveBClick() {
    if (AdminSettings::networkMode()) {
        Mesaj(QStringLiteral("Salvare Automata"), QStringLiteral("Numai Serverul poate salva automat!"), MesajOK,
              MesajError);
        return;
    }
    const QString picked = Pickers::existingDirectory(this, QStringLiteral("Indicati calea salvarilor automate"));
    if (picked.isEmpty())
        return;
    const QString folder = AdminSettings::folderFromPicker(picked);
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        if (AdminSettings::setBackupFolder(folder) == AdminSettings::BackupFolder::NotWritable) {
            Mesaj(QStringLiteral("Stabilire cale salvari"),
                  QStringLiteral("Nu pot scrie in ") + folder +
                      QStringLiteral(" !\rAlegeti alta cale, unde sa pot scrie!"),
                  MesajOK, MesajError);
            return;
        }
        CaleSalvari->setText(folder);
        Mesaj(QStringLiteral("Salvari automate"),
              QStringLiteral("Calea pentru Salvari Automate este acum \r") + folder + QStringLiteral("."), MesajOK,
              MesajInfo);
    });
}

void TForm4::DelSaveBClick() {
    if (CaleSalvari->text().trimmed().size() < 2) {
        ShowProblemHint(QStringLiteral("Salvarea automata este deja dezactivata."), CaleSalvari);
        return;
    }
    if (Mesaj(QStringLiteral("Stergere cale salvari"), QStringLiteral("Doriti sa dezactivati salvarea automata?"),
              MesajDa | MesajNu, MesajQuestion) != MesajResultDa)
        return;
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        AdminSettings::switchBackupOff();
        CaleSalvari->setText(AdminSettings::BackupOff);
        Mesaj(QStringLiteral("Salvare Automata"), QStringLiteral("Salvarea automata a fost dezactivata!"), MesajOK,
              MesajInfo);
    });
}

void TForm4::SaveButClick() {
    AdminSettings s;
    s.TipLoc = TipLocC->currentIndex();
    s.Comuna = ComunaE->text();
    s.Judet = JudetC->currentIndex();
    s.CFE = CFE->text();
    s.Primar = PrimarE->text();
    s.Secretar = SecretarE->text();
    s.AutoArenda = AutoArenda->isChecked();
    bool saved = false;
    // A settings file that cannot be written is reported; the window stays open.
    Guarded(this, [&] {
        s.save();
        saved = true;
    });
    if (saved)
        accept();
}
