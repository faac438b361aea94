#pragma once

#include "app/StartupSequence.h"

#include <QObject>
#include <memory>

class TForm1;
class TForm3;
class TForm4;
class TForm5;
class TEvidente;
class TParcele;
class TMutaAnF;
class SingleInstance;

// The program's run: splash and start-up, the main window with its commands, the decisions
// at closing and the clean-up.
class AppShell : public QObject {
    Q_OBJECT
public:
    explicit AppShell(QObject* parent = nullptr);
    ~AppShell() override;

    // Returns the process exit code. `arguments` is the command line without the program.
    int run(const QStringList& arguments);

    TForm3* mainWindow() const { return m_main.get(); }

    // A click on "Administrare": log-in first, the administration window afterwards.
    static void administration(TForm3* main, TForm4* admin, TForm5* login);

private:
    void wireCommands();
    bool backupOnExit();

    std::unique_ptr<TForm1> m_splash;
    std::unique_ptr<TForm3> m_main;
    std::unique_ptr<TForm4> m_admin;
    std::unique_ptr<TForm5> m_login;
    // The record window, created at the first use and kept for every later one.
    std::unique_ptr<TEvidente> m_record;
    std::unique_ptr<TParcele> m_parcels;  // the parcel and title lists, created at the first use
    std::unique_ptr<TMutaAnF> m_copyYear; // the year-copy window, created at the first use
    StartupSequence::Result m_start;
    bool m_restored = false;
};
