#include "app/MainMenus.h"

namespace {
using C = MainMenus::Command;
using K = MainMenus::Check;
using Item = MainMenus::Item;

Item sub(const char* caption) {
    return {0, QString::fromLatin1(caption), C::None, K::None, {}, false};
}
Item item(int level, const char* caption, C cmd, K check = K::None, const char* title = "", bool rights = false) {
    return {level, QString::fromLatin1(caption), cmd, check, QString::fromLatin1(title), rights};
}
} // namespace

const QList<MainMenus::Item>& MainMenus::reportsMenu() {
    static const QList<Item> items = {
        sub("Liste Persoane"),
        item(1, "Evidenta populatiei", C::EvidentaPopulatiei, K::ReadOnly, "Evidenta populatiei"),
        item(1, "Lista persoane dupa varsta", C::ListaPersoaneVarsta, K::ReadOnly, "Evidenta populatiei"),
        item(1, "Centralizator Familii - Numar membri", C::CentralizatorFamilii, K::ReadOnly, "Evidenta populatiei"),
        item(0, "Totaluri pe capitole", C::TotaluriCapitole, K::ReadOnly, "Totaluri pe capitole"),
        item(0, "Borderou Acte de proprietate - Total", C::TitluriProprietate, K::ReadOnly, "Titluri de proprietate"),
        sub("Raport Contabilitate / CC"),
        item(1, "Cumulat", C::RaportCumulat, K::ReadOnly, "Raport Contabilitate"),
        item(1, "Terenuri", C::RaportTerenuri, K::ReadOnly, "Raport Terenuri"),
        item(1, "Constructii", C::RaportConstructii, K::ReadOnly, "Raport Constructii"),
        item(0, "Formular statistic R.AGR.", C::FormularStatistic),
        item(0, "Liste dupa bunuri in proprietate", C::ListeBunuri, K::ReadOnly, "Liste Bunuri"),
        item(0, "Repertoar Pozitii", C::RepertoarPozitii, K::ReadOnly, "Repertoar pozitii"),
        sub("Nomenclator stradal"),
        item(1, "Dupa gospodarii", C::NomenclatorGospodarii, K::ReadOnly, "Nomenclator stradal"),
        item(1, "Dupa strazi", C::NomenclatorStrazi, K::ReadOnly, "Nomenclator stradal"),
        item(0, "PAID - Lista Constructiilor cu destinatia locuinta", C::ListaPaid, K::ReadOnly, "P.A.I.D."),
        item(0, "Listeaza Registrul Agricol", C::ListeazaRegistrul, K::None, "", true),
    };
    return items;
}

const QList<MainMenus::Item>& MainMenus::utilitiesMenu() {
    static const QList<Item> items = {
        item(0, "Salvare / Incarcare baza de date", C::SalvareIncarcare, K::None, "", true),
        item(0, "Adaugare date dintr-o salvare", C::AdaugareDinSalvare, K::ReadOnly, "Adaugare Date", true),
        item(0, "Copie datele de pe un An pe altul", C::CopieAn, K::Login, "Copiere An"),
        sub("Manevre diverse"),
        item(1, "Cap.2 a) - Copie Total vie (04) la Vie pe rod (05).", C::CopieVie, K::ReadOnly, "Copiere Vie"),
        {0, QStringLiteral("Modificare modele de listare"), C::None, K::None, {}, true},
        item(1, "Model Opis", C::ModelOpis),
        item(0, "Condica de sugestii", C::Sugestii),
        sub("Legislatie"),
        item(1, "HG 175/2007", C::Lege1),
        item(1, "Ordinul 344/2007", C::Lege2),
        item(1, "Ordinul 431/2008", C::Lege3),
        item(1, "OG 28/2008 *Actualizata*", C::Lege4),
        item(1, "Legea 98/2009", C::Lege5),
        item(1, "HG 1632/29.12.2009", C::Lege6),
        item(1, "Ordinul 153/06.07.2010", C::Lege7),
        sub("Import Baza din Excel"),
        item(1, "Importa Baza din Model Excel", C::ImportExcel, K::Login, "Copiere An"),
        item(1, "Arata Model Excel Gol", C::ModelExcelGol),
        item(1, "Import Corvena", C::ImportCorvena),
        item(0, "Manual de utilizare", C::Manual),
        item(0, "Istoricul modificarii datelor", C::IstoricModificari),
    };
    return items;
}
