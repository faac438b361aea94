#pragma once

#include "app/CommandOutcome.h"
#include "app/UserMessage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// Every command of the program, named once.
enum class CommandId {
    None, // a submenu heading
    Evidenta,
    Parcele,
    EvidentaPopulatiei,
    ListaPersoaneVarsta,
    CentralizatorFamilii,
    TotaluriCapitole,
    TitluriProprietate,
    RaportCumulat,
    RaportTerenuri,
    RaportConstructii,
    FormularStatistic,
    ListeBunuri,
    RepertoarPozitii,
    NomenclatorGospodarii,
    NomenclatorStrazi,
    ListaPaid,
    ListeazaRegistrul,
    SalvareIncarcare,
    AdaugareDinSalvare,
    CopieAn,
    CopieVie,
    ModelOpis,
    Sugestii,
    Lege1,
    Lege2,
    Lege3,
    Lege4,
    Lege5,
    Lege6,
    Lege7,
    ImportExcel,
    ModelExcelGol,
    ImportCorvena,
    Manual,
    IstoricModificari,
    VerificareRegistru,
    // Reached from the command line only.
    Backup,
    Restore,
    Check,
    Demo,
    ResetPassword,
    ListaParcele,
    Opis,
    VerificareRaport,
    TotaluriRaport,
    FormularRaport,
    RegistruRaport,
    AdeverintaRaport,
    // The record window's list of positions.
    AdaugaVolum,
    ModificaVolum,
    StergeVolum,
    Renumeroteaza,
    AdaugaPozitie,
    ModificaPozitie,
    StergePozitie,
    CautareOm,
    OpisVolum,
    Adeverinta,
    // The record window's parcels page.
    Recalculeaza,
    // Data operations of the command line.
    CopyYear,
    Merge,
    // The take-over from the previous edition, started by hand, and the imports of the command line.
    PreluareVelmora9,
    ImportPrevious,
    ImportParcels,
    // Reports of the command line on the menus' logic.
    ListaConditiiRaport,
    RepertoarRaport,
    PaidRaport,
    TitluriRaport,
    // Imports of the command line.
    ModelImport,
    // The population, street and accounting lists of the command line.
    PopulatieRaport,
    VarstaRaport,
    FamiliiRaport,
    StraziGospodariiRaport,
    StraziRaport,
    ContabilitateRaport,
};

// Where the main window shows a command.
enum class CommandPlace {
    Toolbar,
    ReportsMenu,   // the pop-up menu under "Rapoarte"
    UtilitiesMenu, // the pop-up menu under "Utilitare"
    RecordWindow,  // a button of the record window (its list of positions, the parcels page)
    Nowhere,       // the command line only
};

// What the main window checks before it runs a command.
enum class CommandRule {
    None,
    ReadOnly, // refused without the password, with the entry's title
    Login,    // refused before the first log-in
    Settings, // the town hall's name must be filled in first
};

// What the command line prepares before the logic runs.
enum class CommandData {
    None,
    Folder,   // --data DIR: the program's state points at that register folder
    Register, // --data DIR holding a complete register, opened for the logic
};

// One `--name VALUE` of a command line.
struct CommandOption {
    QString name;  // without the dashes
    QString value; // the value's placeholder in the usage, "DIR"; empty for a switch (no value)
    QString what;  // what the value is, for the message when it is missing
    bool required = false;
    QStringList aliases;     // other names the command line takes for it ("year" for "an")
    bool repeatable = false; // given more than once, its values are kept one a line

    bool named(const QString& word) const { return word == name || aliases.contains(word); }
};

// The choices a command runs with: gathered by its dialog in the windows, or read from its
// options on the command line.
struct CommandRequest {
    Database* db = nullptr; // the open register, for commands that work on one
    int year = 0;           // the working year
    QHash<QString, QString> options;
    QStringList arguments; // plain arguments of the command line
    bool open = false;     // open the file written with the system's program (the windows do)

    QString option(const QString& name, const QString& fallback = {}) const { return options.value(name, fallback); }
};

// The progress of a long command: the stage's text, done of total.
using CommandProgress = std::function<void(const QString& stage, int done, int total)>;
using CommandLogic = std::function<CommandOutcome(const CommandRequest&, const CommandProgress&)>;

struct CommandEntry {
    CommandId id = CommandId::None;
    CommandPlace place = CommandPlace::Nowhere;
    int level = 0; // in a menu: 0 an entry of the menu, 1 an entry of the submenu above it
    QString caption;
    QString hint; // toolbar buttons: shown on hover
    CommandRule rule = CommandRule::None;
    QString ruleTitle;        // the title of a refusal
    bool needsRights = false; // disabled in read-only work
    // On the command line: `velmora <name>`, or `velmora <group> <name>` for a report
    // (`velmora report …`) or an import (`velmora import …`); empty when the command works in its
    // own window only.
    QString name;
    QString group;
    QString summary; // its line in the usage
    QList<CommandOption> options;
    QString argument; // the placeholder of its one plain argument, "F.vm1"; empty: none taken
    CommandData data = CommandData::None;
    // The work, with the choices in and one outcome out; empty when the command opens a window
    // of its own, which the main window is given.
    CommandLogic logic;

    // In the record window: the object name of its button.
    QString control;

    bool isHeading() const { return id == CommandId::None; }
};

// The table of the program's commands: the main window builds its toolbar checks and menus from
// it, the command line its subcommands and usage, and `velmora report` finds its reports in it.
class CommandTable {
public:
    static const QList<CommandEntry>& entries();

    static const CommandEntry* find(CommandId id, const QList<CommandEntry>& table = entries());
    static const QString ReportGroup; // "report"
    static const QString ImportGroup; // "import"
    static const QStringList& groups();

    // A command of the command line by its name (not one of a group).
    static const CommandEntry* command(const QString& name, const QList<CommandEntry>& table = entries());
    // A command of a group (`velmora report <name>`) by its name, and the group's commands.
    static const CommandEntry* grouped(const QString& group, const QString& name,
                                       const QList<CommandEntry>& table = entries());
    static QList<const CommandEntry*> inGroup(const QString& group, const QList<CommandEntry>& table = entries());
    static QList<const CommandEntry*> at(CommandPlace place, const QList<CommandEntry>& table = entries());

    // Why the entry may not run now: the read-only refusal for a command that changes data;
    // nothing when it may. The windows ask it before a dialog gathers choices, and run() again.
    static std::optional<UserMessage> refusal(const CommandEntry& entry);
    // Runs the entry's logic for the windows and the command line alike: refused by its rule,
    // and any failure of the store, a settings file or the command becomes the outcome's message.
    static CommandOutcome run(const CommandEntry& entry, const CommandRequest& request,
                              const CommandProgress& progress = {});
};
