#include "editor/IdentificationLayout.h"

namespace {

using Field = IdentificationLayout::Field;

// The lines of an address, as the blocks share them; `n` is the block's column suffix.
QList<Field> address(const QString& n) {
    return {{"STRADA" + n, "Str.", 2}, {"NR" + n, "Nr."},    {"BLOC" + n, "Bloc"},
            {"SCARA" + n, "Scara"},    {"ETAJ" + n, "Etaj"}, {"APART" + n, "Apart."}};
}

} // namespace

const QList<IdentificationLayout::Block>& IdentificationLayout::blocks() {
    static const QList<Block> list{
        {"Tabel1", "Cap gospodarie",
         QList<Field>{{"NUME1", "Cap gospodarie:", 4}} + address("1") +
             QList<Field>{{"CODEXPL1", "Codul exploatatiei", 2},
                          {"NUI1", "Nr.unic de identificare ID: RO", 2},
                          {"CNP1", "CNP-CUI-CF", 2}}},
        {"Tabel2", "Domiciliul stabil:",
         QList<Field>{{"JUD2", "Judetul"}, {"LOC2", "Localitatea", 2}, {"SIRUTA2", "Cod SIRUTA"}} + address("2")},
        {"Tabel3", "UNITATI CU PERSONALITATE JURIDICA",
         QList<Field>{{"NUME3", "Denumirea unitatii", 4},
                      {"JUD3", "Judetul"},
                      {"LOC3", "Localitatea", 2},
                      {"SIRUTA3", "Cod SIRUTA"}} +
             address("3")},
        {"Tabel3", "Reprezentantul legal al unitatii cu pers.juridica care are teren in proprietate",
         QList<Field>{{"NUMER", "Numele", 4}, {"LOCR", "Localitatea", 3}, {"SIRUTAR", "Cod SIRUTA"}} + address("R") +
             QList<Field>{{"NUIR", "Nr.unic de identificare ID: RO", 2},
                          {"CUIR", "Cod unic de identificare. (CNP-CUI-CF)", 2}}},
        {"Tabel4", "Denumirea subunitatii",
         QList<Field>{{"NUME4", "Denumirea subunitatii", 4}, {"JUD4", "Judetul"}, {"LOC4", "Sediul/Localitatea", 3}} +
             address("4") + QList<Field>{{"CODEXPL4", "Codul exploatatiei", 2}}},
    };
    return list;
}

QStringList IdentificationLayout::panelsFor(qint64 tipra) {
    switch (tipra) {
    case 1:
    case 2:
        return {"Tabel1", "Tabel2"};
    case 3:
        return {"Tabel3"};
    case 4:
        return {"Tabel3", "Tabel4"};
    default:
        return {};
    }
}
