#include "households/IdentificationInput.h"

QStringList IdentificationInput::controls(int tipra) {
    if (tipra == 1 || tipra == 2)
        return {"Strada1", "Nr1",  "Bloc1",   "Scara1", "Etaj1", "Apart1", "CodExpl1", "NUI1",   "CNP1",
                "Jud2",    "Loc2", "Strada2", "Nr2",    "Bloc2", "Scara2", "Etaj2",    "Apart2", "Siruta2"};
    QStringList c = {"Nume3",  "Jud3",   "Loc3",   "Siruta3", "Strada3", "Nr3",     "Bloc3",
                     "Scara3", "Etaj3",  "Apart3", "LocR",    "SirutaR", "StradaR", "NrR",
                     "BlocR",  "ScaraR", "EtajR",  "ApartR",  "NUIR",    "CUIR"};
    if (tipra == 4)
        c << QStringList{"Nume4", "Jud4", "Loc4", "Strada4", "Nr4", "Bloc4", "Scara4", "Etaj4", "Apart4", "CodExpl4"};
    return c;
}
