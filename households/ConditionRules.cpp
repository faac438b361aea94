#include "households/ConditionRules.h"

#include <cmath>

QString ConditionChapter::code() const {
    return entry.section(QLatin1Char('-'), 0, 0).trimmed().toUpper();
}

const QList<ConditionChapter>& ConditionRules::chapters() {
    static const QStringList area = {"Suprafata"};
    static const QStringList semesters = {"Semestrul I", "Semestrul II"};
    static const QList<ConditionChapter> list = {
        {"2A  - Terenuri aflate in proprietate",
         {"Total", "Situat in localitate", "Situat in Alte localitati", "Intravilan", "Extravilan"},
         "HA"},
        {"3    - Modul de utilizare a suprafetelor agricole situate pe raza localitatii", area, "HA"},
        {"4A  - Suprafata arabila situata pe raza localitatii", area, "HA"},
        {"4B  - Suprafata cultivata in sere si solarii pe raza localitatii", area, "MP"},
        {"4C  - Suprafata cultivata cu legume in gradinile familiale pe raza localitatii", area, "MP"},
        {"5A  - Numarul pomilor razleti pe raza localitatii", {"Pomi pe rod", "Pomi tineri"}, "BUC"},
        {"5B  - Suprafata plantatiilor pomicole si numarul pomilor pe raza localitatii",
         {"Suprafata", "Nr.pomi"},
         "HA / BUC"},
        {"5C  - Alte plantatii pomicole aflate in teren agricol pe raza localitatii", area, "HA"},
        {"5D  - Vii, pepiniere viticole si hameisti situate pe raza localitatii", area, "HA"},
        {"6     - Suprafete efectiv irigate in camp situate pe raza localitatii", area, "HA"},
        {"7     - Animale domestice si/sau salbatice crescute in captivitate in conditiile legii", semesters, "capete"},
        {"8     - Evolutia efectivelor de animale, in cursul anului, aflate in prop.gospodariilor/exploatatiilor "
         "agricole fara pers.juridica, cu domiciliul stabil in localitate si/sau in prop.unitatilor cu pers.juridica",
         semesters, "capete"},
        {"9     - Utilaje, instalatii pentru agricultura si silvicultura, mijloace de transport cu tract.animala si "
         "mecanica",
         {"Bucati"},
         "BUC"},
        {"10A - Aplicarea ingrasamintelor, amendamentelor si pesticidelor pe suprafete situate pe raza loc.",
         {"Suprafata", "Cantitatea"},
         "HA / KG"},
        {"10B - Utilizarea ingrasamintelor chimice (in echivalent substanta activa) la principalele culturi",
         {"Total - Suprafata", "Total - Cantitate", "Azotoase  - Suprafata", "Azotoase  - Cantitate",
          "Fosfatice - Suprafata", "Fosfatice - Cantitate", "Potasice  - Suprafata", "Potasice  - Cantitate"},
         "HA / KG"},
        {"11   - Constructii existente la inceputul anului pe raza localitatii", {"Valoare"}, "MP / -"},
    };
    return list;
}

RuleResult ConditionRules::check(const QString& unit, double minim, double maxim) {
    if (minim + maxim == 0)
        return RuleResult::refused(UserMessage::hint("Minim", "Nu ati specificat nicio valoare!"));
    if (unit == QLatin1String("BUC")) {
        if (minim != std::floor(minim))
            return RuleResult::refused(UserMessage::hint("Minim", "Aici trebuie o valoare intreaga!"));
        if (maxim != std::floor(maxim))
            return RuleResult::refused(UserMessage::hint("Maxim", "Aici trebuie o valoare intreaga!"));
    }
    return RuleResult::accepted();
}
