#include "app/commands/CommandTable.h"

#include "app/CommandError.h"
#include "app/MainRules.h"
#include "app/commands/CertificateCommand.h"
#include "app/commands/HeadlessCommands.h"
#include "app/commands/MaintenanceCommands.h"
#include "app/commands/ModelImportCommand.h"
#include "app/commands/PopulationCommands.h"
#include "app/commands/ReportCommands.h"
#include "app/commands/TakeOverCommands.h"
#include "support/LawTexts.h"
#include "support/UserManual.h"

namespace {

using C = CommandId;
using R = CommandRule;
using P = CommandPlace;

// Builders that keep the table one line per entry.
CommandEntry heading(P place, const char* caption, bool rights = false) {
    CommandEntry e;
    e.place = place;
    e.caption = QString::fromLatin1(caption);
    e.needsRights = rights;
    return e;
}

CommandEntry item(P place, int level, const char* caption, C id, R rule = R::None, const char* title = "",
                  bool rights = false) {
    CommandEntry e;
    e.id = id;
    e.place = place;
    e.level = level;
    e.caption = QString::fromLatin1(caption);
    e.rule = rule;
    e.ruleTitle = QString::fromLatin1(title);
    e.needsRights = rights;
    return e;
}

CommandEntry button(const char* caption, const char* hint, C id, R rule, const char* title = "") {
    CommandEntry e = item(P::Toolbar, 0, caption, id, rule, title);
    e.hint = QString::fromLatin1(hint);
    return e;
}

// A button of the record window; one that changes the register is hidden in read-only work and
// refused there with the one message.
CommandEntry recordButton(const char* control, const char* caption, const char* hint, C id, bool rights = true) {
    CommandEntry e = item(P::RecordWindow, 0, caption, id, rights ? R::ReadOnly : R::None,
                          rights ? "Evidenta gospodarii" : "", rights);
    e.hint = QString::fromLatin1(hint);
    e.control = QString::fromLatin1(control);
    return e;
}

CommandOption option(const char* name, const char* value, const char* what, bool required = true,
                     const char* alias = nullptr) {
    CommandOption o{QString::fromLatin1(name), QString::fromLatin1(value), QString::fromLatin1(what), required, {}};
    if (alias)
        o.aliases << QString::fromLatin1(alias);
    return o;
}

const CommandOption kData = option("data", "DIR", "directorul bazei de date");
// The selection of a report; the English names are taken too, for administrators' scripts.
CommandOption yearOption() {
    return option("an", "AN", "anul", false, "year");
}
CommandOption localityOption(bool required) {
    return option("localitate", "NUME", "localitatea", required, "locality");
}
CommandOption typeOption(bool required) {
    return option("tip", "T", "tipul registrului", required, "type");
}
CommandOption volumeOption(bool required) {
    return option("volum", "V", "volumul", required, "volume");
}
CommandOption positionOption(bool required) {
    return option("pozitie", "P", "pozitia", required, "position");
}

// An option the command line takes more than once.
CommandOption repeatableOption(const char* name, const char* value, const char* what) {
    CommandOption o = option(name, value, what);
    o.repeatable = true;
    return o;
}

CommandEntry headless(C id, const char* name, const char* summary, CommandData data, QList<CommandOption> options,
                      CommandLogic logic, const char* argument = "") {
    CommandEntry e;
    e.id = id;
    e.name = QString::fromLatin1(name);
    e.summary = QString::fromLatin1(summary);
    e.data = data;
    e.options = std::move(options);
    e.argument = QString::fromLatin1(argument);
    e.logic = std::move(logic);
    return e;
}

// A law of the "Legislatie" menu, 0 .. 6 in menu order.
CommandEntry law(const char* caption, C id, int index) {
    CommandEntry e = item(P::UtilitiesMenu, 1, caption, id);
    e.logic = [index](const CommandRequest& request, const CommandProgress&) {
        return LawTexts::OpenLaw(index, request.open);
    };
    return e;
}

CommandEntry manual(const char* caption, C id) {
    CommandEntry e = item(P::UtilitiesMenu, 0, caption, id);
    e.logic = [](const CommandRequest& request, const CommandProgress&) {
        return UserManual::OpenManual(request.open);
    };
    return e;
}

// A command of the command line that changes data: refused without the password like the menus'.
CommandEntry changesData(CommandEntry e, const char* title) {
    e.rule = R::ReadOnly;
    e.ruleTitle = QString::fromLatin1(title);
    return e;
}

CommandEntry asReport(CommandEntry e) {
    e.group = CommandTable::ReportGroup;
    return e;
}

CommandEntry asImport(CommandEntry e) {
    e.group = CommandTable::ImportGroup;
    return e;
}

// A menu entry whose work is a logic function of its own (its dialog, if any, is given to the window).
CommandEntry withLogic(CommandEntry e, CommandLogic logic) {
    e.logic = std::move(logic);
    return e;
}

} // namespace

const QList<CommandEntry>& CommandTable::entries() {
    static const QList<CommandEntry> table = {
        // The toolbar.
        button("Evidenta", "Evidenta Gopodarii.", C::Evidenta, R::Settings),
        button("Parcele", "Parcele. Cautare. Liste.", C::Parcele, R::ReadOnly, "Parcele"),

        // Under "Rapoarte".
        heading(P::ReportsMenu, "Liste Persoane"),
        withLogic(
            item(P::ReportsMenu, 1, "Evidenta populatiei", C::EvidentaPopulatiei, R::ReadOnly, "Evidenta populatiei"),
            &PopulationCommands::population),
        withLogic(item(P::ReportsMenu, 1, "Lista persoane dupa varsta", C::ListaPersoaneVarsta, R::ReadOnly,
                       "Evidenta populatiei"),
                  &PopulationCommands::byAge),
        withLogic(item(P::ReportsMenu, 1, "Centralizator Familii - Numar membri", C::CentralizatorFamilii, R::ReadOnly,
                       "Evidenta populatiei"),
                  &PopulationCommands::families),
        withLogic(
            item(P::ReportsMenu, 0, "Totaluri pe capitole", C::TotaluriCapitole, R::ReadOnly, "Totaluri pe capitole"),
            &ReportCommands::totals),
        withLogic(item(P::ReportsMenu, 0, "Borderou Acte de proprietate - Total", C::TitluriProprietate, R::ReadOnly,
                       "Titluri de proprietate"),
                  &ReportCommands::propertyDocuments),
        heading(P::ReportsMenu, "Raport Contabilitate / CC"),
        withLogic(item(P::ReportsMenu, 1, "Cumulat", C::RaportCumulat, R::ReadOnly, "Raport Contabilitate"),
                  &PopulationCommands::accountingCumulated),
        withLogic(item(P::ReportsMenu, 1, "Terenuri", C::RaportTerenuri, R::ReadOnly, "Raport Terenuri"),
                  &PopulationCommands::accountingLand),
        withLogic(item(P::ReportsMenu, 1, "Constructii", C::RaportConstructii, R::ReadOnly, "Raport Constructii"),
                  &PopulationCommands::accountingBuildings),
        withLogic(item(P::ReportsMenu, 0, "Formular statistic R.AGR.", C::FormularStatistic),
                  &ReportCommands::statisticalForm),
        item(P::ReportsMenu, 0, "Liste dupa bunuri in proprietate", C::ListeBunuri, R::ReadOnly, "Liste Bunuri"),
        withLogic(item(P::ReportsMenu, 0, "Repertoar Pozitii", C::RepertoarPozitii, R::ReadOnly, "Repertoar pozitii"),
                  &ReportCommands::repertory),
        heading(P::ReportsMenu, "Nomenclator stradal"),
        withLogic(
            item(P::ReportsMenu, 1, "Dupa gospodarii", C::NomenclatorGospodarii, R::ReadOnly, "Nomenclator stradal"),
            &PopulationCommands::streetsByHousehold),
        withLogic(item(P::ReportsMenu, 1, "Dupa strazi", C::NomenclatorStrazi, R::ReadOnly, "Nomenclator stradal"),
                  &PopulationCommands::streetsByStreet),
        withLogic(item(P::ReportsMenu, 0, "PAID - Lista Constructiilor cu destinatia locuinta", C::ListaPaid,
                       R::ReadOnly, "P.A.I.D."),
                  &ReportCommands::paidList),
        item(P::ReportsMenu, 0, "Listeaza Registrul Agricol", C::ListeazaRegistrul, R::None, "", true),

        // Under "Utilitare".
        item(P::UtilitiesMenu, 0, "Salvare / Incarcare baza de date", C::SalvareIncarcare, R::None, "", true),
        item(P::UtilitiesMenu, 0, "Adaugare date dintr-o salvare", C::AdaugareDinSalvare, R::ReadOnly, "Adaugare Date",
             true),
        item(P::UtilitiesMenu, 0, "Copie datele de pe un An pe altul", C::CopieAn, R::Login, "Copiere An"),
        item(P::UtilitiesMenu, 0, "Verificare registru", C::VerificareRegistru),
        heading(P::UtilitiesMenu, "Manevre diverse"),
        item(P::UtilitiesMenu, 1, "Cap.2 a) - Copie Total vie (04) la Vie pe rod (05).", C::CopieVie, R::ReadOnly,
             "Copiere Vie"),
        heading(P::UtilitiesMenu, "Modificare modele de listare", true),
        item(P::UtilitiesMenu, 1, "Model Opis", C::ModelOpis),
        item(P::UtilitiesMenu, 0, "Condica de sugestii", C::Sugestii),
        heading(P::UtilitiesMenu, "Legislatie"),
        law("HG 175/2007", C::Lege1, 0),
        law("Ordinul 344/2007", C::Lege2, 1),
        law("Ordinul 431/2008", C::Lege3, 2),
        law("OG 28/2008 *Actualizata*", C::Lege4, 3),
        law("Legea 98/2009", C::Lege5, 4),
        law("HG 1632/29.12.2009", C::Lege6, 5),
        law("Ordinul 153/06.07.2010", C::Lege7, 6),
        heading(P::UtilitiesMenu, "Import Baza din Excel"),
        item(P::UtilitiesMenu, 1, "Importa Baza din Model Excel", C::ImportExcel, R::Login, "Copiere An"),
        item(P::UtilitiesMenu, 1, "Arata Model Excel Gol", C::ModelExcelGol),
        item(P::UtilitiesMenu, 1, "Import Corvena", C::ImportCorvena),
        item(P::UtilitiesMenu, 1, "Preluare date din Velmora9...", C::PreluareVelmora9, R::ReadOnly,
             "Preluare date din Velmora9", true),
        manual("Manual de utilizare", C::Manual),
        item(P::UtilitiesMenu, 0, "Istoricul modificarii datelor", C::IstoricModificari),

        // The record window's list of positions.
        recordButton("SearchB", "&Cautare om", "Cauta o pozitie.", C::CautareOm, false),
        recordButton("AddVolB", "&Adauga Volum", "Adauga un volum nou, gol.", C::AdaugaVolum),
        recordButton("ModiVolB", "&Modifica Volum", "Modifica volumul ales.", C::ModificaVolum),
        recordButton("DelVolB", "&Sterge Volum", "Sterge volumul ales.", C::StergeVolum),
        recordButton("RenumB", "Renumeroteaza",
                     "Renumeroteaza toata localitatea pe tipul ales, incepand cu volumul selectat.", C::Renumeroteaza),
        recordButton("ExportB", "&Opis", "Listeaza Opisul volumului ales.", C::OpisVolum),
        recordButton("AddPozB", "A&dauga pozitie", "Adauga o pozitie noua.", C::AdaugaPozitie),
        recordButton("ModiPozB", "Modifica &pozitie", "Modifica pozitia selectata.", C::ModificaPozitie),
        recordButton("DelPozB", "Sterge po&zitie", "Sterge pozitia selectata.", C::StergePozitie),
        recordButton("AdevBut", "Ade&verinta", "Listeaza adeverinta.", C::Adeverinta),
        recordButton("RecalcBut", "&Recalculeaza Cap.2 a) si Cap.3", "", C::Recalculeaza),

        // The command line.
        changesData(headless(C::Backup, "backup", "salveaza baza de date din DIR", CommandData::Folder,
                             {kData, option("to", "F.vm1", "arhiva")}, &HeadlessCommands::backup),
                    "Salvare"),
        changesData(headless(C::Restore, "restore",
                             "inlocuieste baza de date din DIR cu salvarea (datele vechi raman in DataBAK)",
                             CommandData::Folder,
                             {kData, option("from", "F.vm1", "salvarea"),
                              option("bak", "DIR", "directorul datelor vechi", false)},
                             &HeadlessCommands::restore),
                    "Restaurare"),
        headless(C::Check, "check", "verifica o salvare (cod de iesire 1 la orice defect)", CommandData::None, {},
                 &HeadlessCommands::check, "F.vm1"),
        changesData(headless(C::Demo, "demo", "umple un registru gol cu date demonstrative si datele primariei",
                             CommandData::Folder, {kData, option("positions", "N", "numarul de pozitii", false)},
                             &HeadlessCommands::demo),
                    "Registru demonstrativ"),
        changesData(headless(C::ResetPassword, "--reset-password", "sterge parola de administrator",
                             CommandData::Folder, {kData}, &HeadlessCommands::resetPassword),
                    "Parola"),

        // Reports, written by `velmora report <name>`.
        asReport(headless(C::ListaParcele, "parcele",
                          "lista parcelelor si titlurilor pe anul AN (implicit anul de lucru)", CommandData::Register,
                          {kData, yearOption(), localityOption(false)}, &ReportCommands::parcelList)),
        asReport(headless(C::Opis, "opis", "opisul unui volum, pe pozitii sau pe nume", CommandData::Register,
                          {kData, localityOption(true), typeOption(true), volumeOption(true),
                           option("ordine", "pozitie|nume", "ordinea", false)},
                          &ReportCommands::registerIndex)),
        asReport(headless(C::VerificareRaport, "check",
                          "verifica registrul pe anul AN (cod de iesire 1 cand lista are constatari)",
                          CommandData::Register,
                          {kData, yearOption(), localityOption(false), typeOption(false), volumeOption(false),
                           option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::registerCheck)),
        asReport(headless(C::TotaluriRaport, "totals",
                          "totalurile pe capitole pe anul AN, pe toate pozitiile sau pe o localitate si/sau un tip",
                          CommandData::Register,
                          {kData, yearOption(), localityOption(false), typeOption(false),
                           option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::totals)),
        asReport(headless(C::FormularRaport, "ragr", "formularul statistic R.AGR. pe anul AN", CommandData::Register,
                          {kData, yearOption(), option("to", "F.rtf", "documentul")},
                          &ReportCommands::statisticalForm)),
        asReport(headless(C::RegistruRaport, "register",
                          "registrul agricol al unei pozitii (sau al pozitiilor pana la --to-position) in RTF; "
                          "parcelele in plus in F-alonja.xlsx",
                          CommandData::Register,
                          {kData, yearOption(), localityOption(true), typeOption(true), volumeOption(true),
                           positionOption(true), option("to-position", "P2", "ultima pozitie", false, "pana-la"),
                           option("two-pages", "", "doar primele doua pagini", false, "doua-pagini"),
                           option("alonja", "N", "randul de la care parcelele trec in alonja", false),
                           option("to", "F.rtf", "documentul")},
                          &ReportCommands::registerPrint)),
        asReport(headless(C::ListaConditiiRaport, "conditions",
                          "tabel nominal al pozitiilor care indeplinesc conditiile pe capitole pe anul AN (toate, sau "
                          "macar una cu --any)",
                          CommandData::Register,
                          {kData, yearOption(), repeatableOption("condition", "CAP:RAND:COL:MIN:MAX", "conditia"),
                           option("any", "", "", false), localityOption(false), typeOption(false),
                           option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::conditionList)),
        asReport(headless(C::RepertoarRaport, "repertory", "repertoarul pozitiilor neanulate", CommandData::Register,
                          {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::repertory)),
        asReport(headless(C::PaidRaport, "paid", "lista PAID a locuintelor pe anul AN", CommandData::Register,
                          {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::paidList)),
        asReport(headless(C::TitluriRaport, "titles", "borderoul actelor de proprietate pe anul AN",
                          CommandData::Register, {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &ReportCommands::propertyDocuments)),
        asReport(headless(
            C::AdeverintaRaport, "certificate",
            "elibereaza o adeverinta pentru o pozitie, pe un tip definit (--kind) sau pe capitolele "
            "alese (--boxes)",
            CommandData::Register,
            {kData, yearOption(), localityOption(true), typeOption(true), volumeOption(true), positionOption(true),
             option("kind", "\"TIP ADEVERINTA\"", "tipul adeverintei", false),
             option("boxes", "1,2,5,22", "capitolele adeverintei", false),
             option("holder", "NUME", "titularul adeverintei"), option("number", "N", "numarul adeverintei", false),
             option("date", "zz.ll.aaaa", "data adeverintei"), option("purpose", "TEXT", "scopul adeverintei", false),
             option("intocmit", "NUME", "cine a intocmit adeverinta", false), option("to", "F.rtf", "documentul")},
            &CertificateCommand::issue)),
        asReport(headless(
            C::PopulatieRaport, "population",
            "evidenta populatiei pe anul AN: persoanele in viata, pe localitate, sex si perioada nasterii",
            CommandData::Register,
            {kData, yearOption(), localityOption(false), option("sex", "masculin|feminin", "sexul persoanelor", false),
             option("born-from", "zz.ll.aaaa", "data nasterii de la care se listeaza", false),
             option("born-to", "zz.ll.aaaa", "data nasterii pana la care se listeaza", false),
             option("to", "F.xlsx", "registrul de calcul")},
            &PopulationCommands::population)),
        asReport(headless(
            C::VarstaRaport, "age", "numarul persoanelor pe gospodarie nascute intr-o perioada", CommandData::Register,
            {kData, yearOption(), option("born-from", "zz.ll.aaaa", "data nasterii de la care se numara", false),
             option("born-to", "zz.ll.aaaa", "data nasterii pana la care se numara", false),
             option("to", "F.xlsx", "registrul de calcul")},
            &PopulationCommands::byAge)),
        asReport(headless(C::FamiliiRaport, "families", "numarul familiilor pe localitate si numar de membri",
                          CommandData::Register, {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &PopulationCommands::families)),
        asReport(headless(C::StraziGospodariiRaport, "streets-households", "nomenclatorul stradal, pe gospodarii",
                          CommandData::Register, {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &PopulationCommands::streetsByHousehold)),
        asReport(headless(C::StraziRaport, "streets", "nomenclatorul stradal, numarul locuintelor pe strazi",
                          CommandData::Register, {kData, yearOption(), option("to", "F.xlsx", "registrul de calcul")},
                          &PopulationCommands::streetsByStreet)),
        asReport(headless(C::ContabilitateRaport, "accounting",
                          "raportul pentru contabilitate pe anul AN: cumulat, terenuri sau constructii",
                          CommandData::Register,
                          {kData, yearOption(), option("variant", "cumulat|terenuri|constructii", "varianta", false),
                           option("to", "F.xlsx", "registrul de calcul")},
                          &PopulationCommands::accounting)),

        // Data operations of the command line, on the same logic as the menus'.
        changesData(
            headless(C::CopyYear, "copy-year",
                     "copiaza capitole (1,2a,...|all) din anul --from in anul --to, pe pozitiile alese",
                     CommandData::Folder,
                     {kData, option("from", "AN", "anul din care se copiaza"),
                      option("to", "AN", "anul in care se copiaza"), option("chapters", "1,2a,...|all", "capitolele"),
                      typeOption(false), localityOption(false), volumeOption(false), positionOption(false)},
                     &MaintenanceCommands::copyYear),
            "Copiere An"),
        changesData(headless(C::Merge, "merge",
                             "adauga pozitiile unei salvari (cele existente raman, sau sunt inlocuite cu --replace)",
                             CommandData::Folder,
                             {kData, option("from", "F.vm1", "salvarea"), option("replace", "", "", false)},
                             &MaintenanceCommands::merge),
                    "Adaugare Date"),
        changesData(asImport(headless(C::ImportPrevious, "previous",
                                      "preia ultimul an din Velmora9 (directorul --from) intr-un registru gol, sau "
                                      "continua preluarea oprita",
                                      CommandData::Register,
                                      {kData, option("from", "OLDDIR", "directorul de date Velmora9"),
                                       option("order", "0|1",
                                              "ordinea: 0 localitate, tip, volum, pozitie; 1 localitate, tip, "
                                              "strada, numar"),
                                       option("positions", "N", "numarul de pozitii al fiecarui volum (25..999)")},
                                      &TakeOverCommands::previous)),
                    "Preluare date din Velmora9"),
        changesData(asImport(headless(
                        C::ImportParcels, "parcels",
                        "adauga parcelele programului Corvena din directorul --from (anul 2010)", CommandData::Register,
                        {kData, option("from", "FOLDER", "directorul cu datele Corvena")}, &TakeOverCommands::parcels)),
                    "Import Corvena"),

        // Imports, run by `velmora import <name>`.
        changesData(asImport(headless(C::ModelImport, "model",
                                      "inlocuieste baza de date din DIR cu cea din modelul Excel completat (datele "
                                      "vechi raman in DataBAK); capitolul 1 intra pe anul AN",
                                      CommandData::Folder,
                                      {kData, option("from", "F.xlsx|F.xls", "modelul completat"), yearOption(),
                                       option("bak", "DIR", "directorul datelor vechi", false)},
                                      &ModelImportCommand::run)),
                    "Import Baza din Excel"),
    };
    return table;
}

const CommandEntry* CommandTable::find(CommandId id, const QList<CommandEntry>& table) {
    for (const CommandEntry& e : table)
        if (e.id == id && !e.isHeading())
            return &e;
    return nullptr;
}

const QString CommandTable::ReportGroup = QStringLiteral("report");
const QString CommandTable::ImportGroup = QStringLiteral("import");

const QStringList& CommandTable::groups() {
    static const QStringList all{ReportGroup, ImportGroup};
    return all;
}

const CommandEntry* CommandTable::command(const QString& name, const QList<CommandEntry>& table) {
    return grouped(QString(), name, table);
}

const CommandEntry* CommandTable::grouped(const QString& group, const QString& name, const QList<CommandEntry>& table) {
    for (const CommandEntry& e : table)
        if (e.group == group && !e.name.isEmpty() && e.name == name)
            return &e;
    return nullptr;
}

QList<const CommandEntry*> CommandTable::inGroup(const QString& group, const QList<CommandEntry>& table) {
    QList<const CommandEntry*> list;
    for (const CommandEntry& e : table)
        if (e.group == group && !e.name.isEmpty())
            list << &e;
    return list;
}

QList<const CommandEntry*> CommandTable::at(CommandPlace place, const QList<CommandEntry>& table) {
    QList<const CommandEntry*> list;
    for (const CommandEntry& e : table)
        if (e.place == place)
            list << &e;
    return list;
}

std::optional<UserMessage> CommandTable::refusal(const CommandEntry& entry) {
    if (entry.rule == CommandRule::ReadOnly || entry.needsRights)
        return MainRules::roCheck(entry.ruleTitle.isEmpty() ? entry.caption : entry.ruleTitle);
    return std::nullopt;
}

CommandOutcome CommandTable::run(const CommandEntry& entry, const CommandRequest& request,
                                 const CommandProgress& progress) {
    if (const auto refused = refusal(entry))
        return CommandOutcome::failure(*refused);
    if (!entry.logic)
        return CommandOutcome::failure(
            UserMessage::box(MessageKind::Error, entry.caption, QStringLiteral("Comanda nu poate fi rulata de aici.")));
    std::optional<CommandOutcome> outcome;
    if (const auto failure = CommandError::run([&] { outcome = entry.logic(request, progress); }))
        return CommandOutcome::failure(*failure);
    return *outcome;
}
