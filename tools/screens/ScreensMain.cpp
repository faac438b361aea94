// Renders the program's windows with sample content into PNG files for the documentation.
//   velmora_screens --list            names of the windows it knows
//   velmora_screens NAME FILE.png     one window
//   velmora_screens --all DIR         every window, as DIR/NAME.png
// To add a window, add a row to screens(): a name, a line of description and a function that
// shows the window and saves it with saveWindow() or saveModal().

#include "tools/screens/ScreenTools.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/ui/Mesaj.h"
#include "app/ui/RecordWindowPages.h"
#include "app/ui/TContor.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm3.h"
#include "app/ui/TForm4.h"
#include "app/ui/TForm5.h"
#include "app/ui/TLogView.h"
#include "editor/ui/TEvidente.h"
#include "households/DemoRegister.h"
#include "maintenance/ui/TForm21.h"
#include "register/Navigation.h"
#include "register/ui/TModiROL.h"
#include "register/ui/TVolAdd.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

bool mesaj(const QString& file, const QString& title, const QString& text, int buttons, int kind) {
    return saveModal(file, [&] { Mesaj(title, text, buttons, kind); });
}

bool logView(const QString& file) {
    QTemporaryDir dir;
    AppState::current().DataDir = dir.path();
    Database db(dir.path());
    TableCreator::createMissingTables(db);
    struct Entry {
        QDate date;
        const char* time;
        const char* action;
    };
    const Entry entries[] = {
        {QDate(2012, 3, 5), "08:02:11", "Pornire Velmora"},
        {QDate(2012, 3, 5), "08:15:40", "Adaugare volum 4 tip 1 loc.Valea Mare, 50 pozitii."},
        {QDate(2012, 3, 5), "08:21:03", "Adaugare persoana POPESCU I. Ion, loc.Valea Mare TIP 1 vol.4 poz.1"},
        {QDate(2012, 3, 5), "08:24:56", "Modificare la loc.Valea Mare TIP 1 Vol.4 Poz.1 Cap.2a"},
        {QDate(2012, 3, 5), "08:25:30", "Recalculare loc.Valea Mare TIP 1 Vol.4 Pozitia 1."},
        {QDate(2012, 3, 5), "09:02:47", "Eliberare Adeverinta POPESCU I. Ion."},
        {QDate(2012, 3, 5), "12:30:05", "Inchidere program Velmora"},
        {QDate(2012, 3, 6), "07:58:19", "Pornire Velmora"},
        {QDate(2012, 3, 6), "08:40:00", "Copiere date din anul 2011 in anul 2012"},
    };
    qint64 id = 1;
    for (const Entry& e : entries)
        db.insert(QStringLiteral("LOG"), {{QStringLiteral("IDLOG"), id++},
                                          {QStringLiteral("DATAL"), e.date},
                                          {QStringLiteral("ORA"), QString::fromLatin1(e.time)},
                                          {QStringLiteral("ACTIUNE"), QString::fromLatin1(e.action)},
                                          {QStringLiteral("UTILIZATOR"), QStringLiteral("PRIMARIE-PC - io")}});
    TLogView view(db);
    view.resize(720, 330);
    return saveWindow(&view, file);
}

bool progress(const QString& file) {
    TContor* c = TContor::instance();
    c->setText(QStringLiteral("Pregatesc datele..."));
    c->setMaximum(100);
    c->Bar->setValue(42);
    return saveWindow(c, file);
}

bool volumeDialog(const QString& file) {
    SampleRegister r;
    const std::optional<PositionRow> p = Navigation::position(*r.db, r.firstPosition());
    TVolAdd dialog(*r.db);
    dialog.FillLocalities(Volumes::prepareChange(*r.db, p ? p->idvol : 0));
    return saveModal(file, [&] { dialog.ShowVolumeDialog(QStringLiteral("Modificare Volum"), p ? p->idvol : 0); });
}

bool positionDialog(const QString& file) {
    SampleRegister r;
    const qint64 idid = r.firstPosition();
    TModiROL dialog(*r.db);
    dialog.PrepareDialog(Navigation::localities(*r.db), Positions::prepareChange(*r.db, idid));
    return saveModal(file, [&] { dialog.ShowPositionDialog(QStringLiteral("Modificare pozitie"), idid, false, 0); });
}

bool splash(const QString& file) {
    TForm1 splash;
    splash.setLabel(QStringLiteral("Verific baza de date ..."));
    splash.setProgress(9, 26);
    splash.show();
    return saveWindow(&splash, file);
}

bool mainWindow(const QString& file) {
    QTemporaryDir dir;
    AppState& s = AppState::current();
    s.DataDir = s.LocalDataDir = dir.path();
    s.ReadOnlyMode = false;
    TForm3 main;
    main.setWindowTitle(QStringLiteral("Velmora  ver.1.0138"));
    main.setStatusText(QStringLiteral("Lucru local."));
    main.setYearIndex(2);
    main.unlock();
    main.setGeometry(0, 0, 1000, main.sizeHint().height());
    main.show();
    return saveWindow(&main, file);
}

bool administration(const QString& file) {
    QTemporaryDir dir;
    AppState& s = AppState::current();
    s.DataDir = s.LocalDataDir = dir.path() + QStringLiteral("/Data");
    s.WindowsDir = dir.path();
    QDir().mkpath(s.DataDir);
    Settings::WriteDbSetting(QStringLiteral("CONST"), QStringLiteral("COMUNA"), QStringLiteral("BUCIUM"));
    Settings::WriteDbSetting(QStringLiteral("CONST"), QStringLiteral("JUDET"), QStringLiteral("0"));
    Settings::WriteDbSetting(QStringLiteral("CONST"), QStringLiteral("CFE"), QStringLiteral("4562350"));
    Settings::WriteDbSetting(QStringLiteral("CONST"), QStringLiteral("PRIMAR"), QStringLiteral("POPESCU ION"));
    Settings::WriteDbSetting(QStringLiteral("CONST"), QStringLiteral("SECRETAR"), QStringLiteral("IONESCU MARIA"));
    Settings::WriteMachineSetting(QStringLiteral("CALESALVARI"), dir.path() + QStringLiteral("/Salvari_Velmora"));
    TForm4 admin;
    admin.prepare();
    return saveModal(file, [&] { admin.Run(); });
}

bool login(const QString& file) {
    TForm5 dialog;
    return saveModal(file, [&] {
        QString typed;
        dialog.InputQuery2(typed);
    });
}

bool backupWindow(const QString& file) {
    QTemporaryDir dir;
    Database db(dir.path());
    TForm21 window(db);
    return saveModal(file, [&] { window.Run(); });
}

// The record window on a demo register of three villages, on page `chapter`, after `moves` positions.
bool recordWindow(const QString& file, int chapter, int moves) {
    QTemporaryDir dir;
    AppState::current().DataDir = dir.path();
    AppState::current().ReadOnlyMode = false;
    Database db(dir.path());
    TableCreator::createMissingTables(db);
    DemoRegister::generate(db, {240, 7, 3, 40});
    TEvidente window(db, RecordWindowPages::make(db));
    window.prepare(2012);
    window.show();
    settle(&window);
    for (int i = 0; i < moves; ++i)
        window.NavNext->click();
    window.ChapterButtons.at(chapter - 1)->click();
    return saveWindow(&window, file);
}

const QList<Screen>& screens() {
    static QList<Screen> list{
        {"pornire", "fereastra de pornire (TForm1)", splash},
        {"principala", "fereastra principala deblocata (TForm3)", mainWindow},
        {"administrare", "administrarea programului (TForm4)", administration},
        {"autentificare", "autentificare (TForm5)", login},
        {"salvare", "salvare si incarcare baza de date (TForm21)", backupWindow},
        {"mesaj-atentie", "mesaj de atentionare cu Da si Nu",
         [](const QString& f) {
             return mesaj(f, QStringLiteral("Stergere volum"),
                          QStringLiteral("Stergeti volumul 4 al localitatii Valea Mare, cu toate pozitiile lui?"),
                          MesajDa | MesajNu, MesajWarning);
         }},
        {"mesaj-eroare", "mesaj de eroare cu OK",
         [](const QString& f) {
             return mesaj(f, QStringLiteral("Eroare la salvare"),
                          QStringLiteral("Fisierul de salvare nu a putut fi scris.\rVerificati spatiul liber pe disc."),
                          MesajOK, MesajError);
         }},
        {"mesaj-informatie", "mesaj de informare cu OK",
         [](const QString& f) {
             return mesaj(f, QStringLiteral("Salvare"), QStringLiteral("Salvarea datelor s-a terminat cu succes."),
                          MesajOK, MesajInfo);
         }},
        {"mesaj-confirmare", "intrebare cu Da, Nu si Renunt",
         [](const QString& f) {
             return mesaj(f, QStringLiteral("Iesire din program"),
                          QStringLiteral("Doriti o salvare a datelor inainte de iesire?"),
                          MesajDa | MesajNu | MesajRenunt, MesajQuestion);
         }},
        {"contor", "fereastra de progres", progress},
        {"istoric", "istoricul modificarilor (TLogView)", logView},
        {"evidente-pozitii", "evidenta gospodariilor, lista pozitiilor (TEvidente)",
         [](const QString& f) { return recordWindow(f, 1, 3); }},
        {"evidente-identificare", "evidenta gospodariilor, date de identificare (TEvidente)",
         [](const QString& f) { return recordWindow(f, 2, 3); }},
        {"evidente-cap2b", "evidenta gospodariilor, Cap.2b parcele (TEvidente)",
         [](const QString& f) { return recordWindow(f, 5, 3); }},
        {"evidente-cap10b", "evidenta gospodariilor, Cap.10b ingrasaminte chimice (TEvidente)",
         [](const QString& f) { return recordWindow(f, 20, 3); }},
        {"evidente-cap11", "evidenta gospodariilor, Cap.11 constructii (TEvidente)",
         [](const QString& f) { return recordWindow(f, 21, 3); }},
        {"volum", "modificarea unui volum (TVolAdd)", volumeDialog},
        {"pozitie", "modificarea unei pozitii (TModiROL)", positionDialog},
    };
    static const bool added = [] {
        list.append(registeredScreens());
        return true;
    }();
    Q_UNUSED(added);
    return list;
}

const Screen* find(const QString& name) {
    for (const Screen& s : screens())
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

int usage() {
    std::fputs("Utilizare: velmora_screens --list | NUME FISIER.png | --all DIRECTOR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--list") {
        for (const Screen& s : screens())
            std::printf("%-18s %s\n", s.name, s.description);
        return 0;
    }
    if (argc != 3)
        return usage();

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString first = QString::fromLocal8Bit(argv[1]);
    const QString second = QString::fromLocal8Bit(argv[2]);
    if (first == QLatin1String("--all")) {
        QDir().mkpath(second);
        bool ok = true;
        for (const Screen& s : screens()) {
            const QString file = QDir(second).filePath(QLatin1String(s.name) + QLatin1String(".png"));
            ok = s.render(file) && ok;
        }
        return ok ? 0 : 1;
    }
    const Screen* s = find(first);
    if (!s) {
        std::fprintf(stderr, "Fereastra necunoscuta: %s\n", qPrintable(first));
        return usage();
    }
    return s->render(second) ? 0 : 1;
}
