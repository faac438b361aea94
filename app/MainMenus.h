#pragma once

#include <QList>
#include <QString>

// The commands of the main window and the two menus under "Rapoarte" and "Utilitare", as data:
// the window builds its menus from these tables and runs the check each item names.
class MainMenus {
public:
    enum class Command {
        None, // a submenu heading
        Evidenta,
        Parcele,
        Administrare,
        Iesire,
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
    };

    enum class Check {
        None,
        ReadOnly, // refused without the password, with the item's title
        Login,    // refused before the first log-in
        Settings, // the town hall's name must be filled in first
    };

    struct Item {
        int level = 0; // 0: menu entry, 1: entry of the submenu above it
        QString caption;
        Command command = Command::None;
        Check check = Check::None;
        QString checkTitle;
        bool needsRights = false; // disabled in read-only work
    };

    static const QList<Item>& reportsMenu();   // under "Rapoarte"
    static const QList<Item>& utilitiesMenu(); // under "Utilitare"
};
