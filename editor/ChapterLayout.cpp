#include "editor/ChapterLayout.h"

#include "register/RegisterPeriod.h"
#include "store/Schema.h"

#include <stdexcept>

namespace {

// The row labels of each printed form, in code order: the label at index i has the code i + 1.
const QStringList k2ALabels{
    QStringLiteral("Teren arabil (incl. sere si solarii)"),
    QStringLiteral("Pasuni naturale"),
    QStringLiteral("Fanete naturale"),
    QStringLiteral("Vii, pepiniere viticole si hameisti"),
    QStringLiteral("     din care: vii pe rod"),
    QStringLiteral("     hameisti (total)"),
    QStringLiteral("Livezi de pomi, pepiniere pomicole, arbusti fructiferi"),
    QStringLiteral("     din care: livezi pe rod"),
    QStringLiteral("Gradini familiale"),
    QStringLiteral("TOTAL AGRICOL cod (1+2+3+4+7+9)"),
    QStringLiteral("Paduri si alte terenuri cu vegetatie forestiera"),
    QStringLiteral("     din care: paduri"),
    QStringLiteral("Drumuri si cai ferate"),
    QStringLiteral("Constructii"),
    QStringLiteral("Terenuri degradate si neproductive"),
    QStringLiteral("Ape si balti"),
    QStringLiteral("TEREN NEAGRICOL cod (11+13+14+15+16)"),
    QStringLiteral("SUPRAFATA TOTALA cod (10+17)"),
};
const QStringList k3Labels{
    QStringLiteral("Suprafata agricola in proprietate Cap.2a, cod 10"),
    QStringLiteral("Suprafata agricola primita cod (3+..+8)"),
    QStringLiteral("                - in arenda"),
    QStringLiteral("                - in parte"),
    QStringLiteral("                - cu titlu gratuit"),
    QStringLiteral("                - in concesiune"),
    QStringLiteral("                - in asociere"),
    QStringLiteral("                - sub alte forme"),
    QStringLiteral("Suprafata agricola data cod (10+..+15)"),
    QStringLiteral("                - in arenda"),
    QStringLiteral("                - in parte"),
    QStringLiteral("                - cu titlu gratuit"),
    QStringLiteral("                - in concesiune"),
    QStringLiteral("                - in asociere"),
    QStringLiteral("                - sub alte forme"),
    QStringLiteral("din randul 09, la unitati cu pers.juridica"),
    QStringLiteral("Suprafata agricola utilizata cod (1+2-9)"),
};
const QStringList k4ALabels{
    QStringLiteral("Cereale pt.boabe - total (exclusiv samanta) cod (2+...+17)"),
    QStringLiteral("    Grau comun de toamna"),
    QStringLiteral("    Grau comun de primavara"),
    QStringLiteral("    Grau dur de toamna"),
    QStringLiteral("    Grau dur de primavara"),
    QStringLiteral("    Secara de toamna"),
    QStringLiteral("    Secara de primavara"),
    QStringLiteral("    Orz"),
    QStringLiteral("    Orzoaica de toamna"),
    QStringLiteral("    Orzoaica de primavara"),
    QStringLiteral("    Ovaz"),
    QStringLiteral("    Porumb boabe"),
    QStringLiteral("    Sorg pentru boabe"),
    QStringLiteral("    Triticale de toamna"),
    QStringLiteral("    Triticale de primavara"),
    QStringLiteral("    Orez"),
    QStringLiteral("    Alte cereale"),
    QStringLiteral("Leguminoase boabe - total (exclusiv samanta) cod (19+20+21)"),
    QStringLiteral("    Mazare boabe"),
    QStringLiteral("    Fasole boabe"),
    QStringLiteral("    Alte leguminoase boabe (linte, bob, mazariche, lupin dulce, naut etc.)"),
    QStringLiteral("Radacinoase - total cod (23+24+25+26)"),
    QStringLiteral("    Sfecla de zahar (exclusiv samanta)"),
    QStringLiteral("    Sfecla furajera (exclusiv samanta)"),
    QStringLiteral("    Alte radacinoase furajere (morcovi furajeri, napi etc,) exclusiv samanta"),
    QStringLiteral("    Cartofi - total (inclusiv samanta)"),
    QStringLiteral("Plante textile - total (exclusiv samanta) cod (28+29)"),
    QStringLiteral("    In pentru fibra"),
    QStringLiteral("    Canepa pentru fibra"),
    QStringLiteral("Plante oleaginoase - total (exclusiv samanta) cod (31+...+36))"),
    QStringLiteral("    Floarea-soarelui"),
    QStringLiteral("    Rapita pentru ulei"),
    QStringLiteral("    Soia boabe"),
    QStringLiteral("    Mustar"),
    QStringLiteral("    In pentru ulei"),
    QStringLiteral("    Alte plante oleaginoase (arahide, mac, ricin, susan, sofranel)"),
    QStringLiteral("Plante pt. alte industrializari - total (excl. samanta) cod (38+39)"),
    QStringLiteral("    Tutun"),
    QStringLiteral("    Sorg pentru maturi"),
    QStringLiteral("Plante medicinale, aromatice si condimente - total (excl. samanta) cod (41+...+44)"),
    QStringLiteral("    Coriandru"),
    QStringLiteral("    Chimion"),
    QStringLiteral("    Fenicul"),
    QStringLiteral("    Alte plante medicinale, aromatice si condimente"),
    QStringLiteral("Legume in camp - total (excl. samanta) cod (46+...+56+58+...+75)"),
    QStringLiteral("    Conopida si broccoli"),
    QStringLiteral("    Varza alba"),
    QStringLiteral("    Gulii si gulioare"),
    QStringLiteral("    Alte varzoase (varza rosie, varza de Bruxelles etc.)"),
    QStringLiteral("    Telina frunze"),
    QStringLiteral("    Praz"),
    QStringLiteral("    Salata"),
    QStringLiteral("    Spanac"),
    QStringLiteral("    Alte legume cultivate pt. frunze"),
    QStringLiteral("    Tomate total"),
    QStringLiteral("    Castraveti total"),
    QStringLiteral("          din care: cornison"),
    QStringLiteral("    Ardei total"),
    QStringLiteral("    Vinete"),
    QStringLiteral("    Dovleci"),
    QStringLiteral("    Dovlecei"),
    QStringLiteral("    Alte legume cultivate pt. fruct"),
    QStringLiteral("    Morcovi"),
    QStringLiteral("    Usturoi"),
    QStringLiteral("    Ceapa"),
    QStringLiteral("    Sfecla rosie"),
    QStringLiteral("    Telina (radacina)"),
    QStringLiteral("    Alte legume radacinoase (albitura, hrean, ridichi de luna, ridichi negre etc.)"),
    QStringLiteral("    Mazare pastai"),
    QStringLiteral("    Fasole pastai"),
    QStringLiteral("    Alte legume pastai"),
    QStringLiteral("    Porumb zaharat"),
    QStringLiteral("    Ciuperci cultivate"),
    QStringLiteral("    Pepeni verzi"),
    QStringLiteral("    Pepeni galbeni"),
    QStringLiteral("Plante de nutret - total (excl. samanta) cod (77+...+81)"),
    QStringLiteral("    Porumb verde furajer"),
    QStringLiteral("    Alte plante anuale pentru fin si masa verde"),
    QStringLiteral("    Trifoi si amestec de plante furajere"),
    QStringLiteral("    Lucerna"),
    QStringLiteral("    Alte plante furajere perene"),
    QStringLiteral("Plante pt. producerea de seminte si seminceri, loturi semincere pt.comercializare - total cod "
                   "(83+100+104+108+111+118+121+126+141)"),
    QStringLiteral("    a) Cereale pt.samanta - total cod (84+...+99)"),
    QStringLiteral("         Grau comun de toamna"),
    QStringLiteral("         Grau comun de primavara"),
    QStringLiteral("         Grau dur de toamna"),
    QStringLiteral("         Grau dur de primavara"),
    QStringLiteral("         Secara de toamna"),
    QStringLiteral("         Secara de primavara"),
    QStringLiteral("         Orz"),
    QStringLiteral("         Orzoaica de toamna"),
    QStringLiteral("         Orzoaica de primavara"),
    QStringLiteral("         Ovaz"),
    QStringLiteral("         Porumb boabe"),
    QStringLiteral("         Sorg pentru boabe"),
    QStringLiteral("         Triticale de toamna"),
    QStringLiteral("         Triticale de primavara"),
    QStringLiteral("         Orez"),
    QStringLiteral("         Alte cereale"),
    QStringLiteral("    b) Leguminoase boabe pentru samanta - total cod (101+...+103)"),
    QStringLiteral("         Mazare boabe"),
    QStringLiteral("         Fasole boabe"),
    QStringLiteral("         Alte leguminoase boabe pt. samanta"),
    QStringLiteral("    c) Radacinoase pentru samanta - total cod (105+106+107)"),
    QStringLiteral("         Sfecla de zahar"),
    QStringLiteral("         Sfecla furajera"),
    QStringLiteral("         Alte radacinoase furajere pt. samanta"),
    QStringLiteral("    d) Plante textile pt.samanta - total  cod (109+110)"),
    QStringLiteral("         In pentru fibra"),
    QStringLiteral("         Canepa pentru fibra"),
    QStringLiteral("    e) Plante oleaginoase pt. samanta - total cod (112+...+117)"),
    QStringLiteral("         Floarea-soarelui"),
    QStringLiteral("         Rapita pentru ulei"),
    QStringLiteral("         Soia boabe"),
    QStringLiteral("         Mustar"),
    QStringLiteral("         In pentru ulei"),
    QStringLiteral("         Alte plante oleaginoase pentru samanta"),
    QStringLiteral("    f) Plante pt. alte industrializari - total cod (119+120)"),
    QStringLiteral("         Tutun"),
    QStringLiteral("         Sorg pentru maturi"),
    QStringLiteral("    g) Plante medicinale, aromatice si condimente pentru samanta - total cod (122+...+125)"),
    QStringLiteral("         Coriandru"),
    QStringLiteral("         Chimion"),
    QStringLiteral("         Fenicul"),
    QStringLiteral("         Alte plante medicinale, aromarice si condimente pentru samanta"),
    QStringLiteral("    h) Culturi horticole pentru samanta - total cod (127+...+140)"),
    QStringLiteral("         Tomate"),
    QStringLiteral("         Ceapa samanta"),
    QStringLiteral("         Arpagic"),
    QStringLiteral("         Usturoi"),
    QStringLiteral("         Varza"),
    QStringLiteral("         Ardei"),
    QStringLiteral("         Castraveti"),
    QStringLiteral("         Radacinoase"),
    QStringLiteral("         Mazare pastai"),
    QStringLiteral("         Fasole pastai"),
    QStringLiteral("         Pepeni verzi"),
    QStringLiteral("         Pepeni galbeni"),
    QStringLiteral("         Alte seminte horticole"),
    QStringLiteral("         Seminceri legumicoli (plante mama)"),
    QStringLiteral("    i) Plante de nutret pentru samanta - total cod (142+...+144)"),
    QStringLiteral("         Leguminoase perene"),
    QStringLiteral("         Graminee perene"),
    QStringLiteral("         Anuale si bianuale"),
    QStringLiteral("    Capsunerii"),
    QStringLiteral("    Flori, plante ornamentale si dendrologice in camp"),
    QStringLiteral("    Rasadnite"),
    QStringLiteral("    Suprafata construita a serelor"),
    QStringLiteral("    Suprafata construita a solariilor"),
    QStringLiteral("Total suprafata arabila cultivata cod (1+18+22+27+30+37+40+45+76+82+145+...+149)"),
    QStringLiteral("Teren necultivat"),
    QStringLiteral("Ogoare"),
    QStringLiteral("Total teren arabil cod (150+151+152)"),
    QStringLiteral("Campuri experimentale"),
    QStringLiteral("Culturi succesive in camp cod (156+157+...+163)"),
    QStringLiteral("    - porumb boabe"),
    QStringLiteral("    - porumb verde furajer"),
    QStringLiteral("    - tomate"),
    QStringLiteral("    - varza alba"),
    QStringLiteral("    - castraveti"),
    QStringLiteral("    - fasole verde"),
    QStringLiteral("    - alte plante anuale pt.fin si masa verde"),
    QStringLiteral("    - alte culturi succesive"),
    QStringLiteral("Culturi modificate genetic cod (165+166)"),
    QStringLiteral("    - porumb"),
    QStringLiteral("    - alte culturi modificate genetic"),
};
const QStringList k4BLabels{
    QStringLiteral("Legume in sere si solarii - total exclusiv samanta cod (2+...+4+...+8+10+...+13)"),
    QStringLiteral("    Varza alba"),
    QStringLiteral("    Gulii si gulioare"),
    QStringLiteral("    Alte varzoase (varza rosie etc.)"),
    QStringLiteral("    Salata"),
    QStringLiteral("    Spanac"),
    QStringLiteral("    Tomate"),
    QStringLiteral("    Castraveti"),
    QStringLiteral("        - din care cornison"),
    QStringLiteral("    Ardei"),
    QStringLiteral("    Vinete"),
    QStringLiteral("    Alte legume"),
    QStringLiteral("    Ciuperci"),
    QStringLiteral("    Flori, plante ornamentale si dendrologice"),
    QStringLiteral("    Rasaduri"),
};
const QStringList k4CLabels{
    QStringLiteral("Legume in gradini familiale - Total (exclusiv samanta) cod (2+3+...+6+8+...+17)"),
    QStringLiteral("    Varza alba"),
    QStringLiteral("    Salata"),
    QStringLiteral("    Spanac"),
    QStringLiteral("    Tomate"),
    QStringLiteral("    Castraveti"),
    QStringLiteral("         din care: cornison"),
    QStringLiteral("    Ardei"),
    QStringLiteral("    Vinete"),
    QStringLiteral("    Dovlecii"),
    QStringLiteral("    Dovlecei"),
    QStringLiteral("    Morcovi"),
    QStringLiteral("    Usturoi"),
    QStringLiteral("    Ceapa"),
    QStringLiteral("    Mazare pastai"),
    QStringLiteral("    Fasole pastai"),
    QStringLiteral("    Alte legume (porumb zahar etc.)"),
};
const QStringList k5ALabels{
    QStringLiteral("Pomi fructiferi - total cod (2+8+13+...+22)"),
    QStringLiteral("Meri cod (3+...+7)"),
    QStringLiteral("    - Jonathan"),
    QStringLiteral("    - Golden delicios"),
    QStringLiteral("    - Idared"),
    QStringLiteral("    - Starkrimson"),
    QStringLiteral("    - Alte soiuri"),
    QStringLiteral("Peri cod (9+...+12)"),
    QStringLiteral("    - Cure"),
    QStringLiteral("    - Favorita lui Clapp"),
    QStringLiteral("    - Williams"),
    QStringLiteral("    - Alte soiuri"),
    QStringLiteral("Piersici"),
    QStringLiteral("Caisi si zarzari"),
    QStringLiteral("Ciresi"),
    QStringLiteral("Visini"),
    QStringLiteral("Pruni"),
    QStringLiteral("Nectarini"),
    QStringLiteral("Nuci"),
    QStringLiteral("Aluni"),
    QStringLiteral("Castani"),
    QStringLiteral("Alti pomi (gutui, migdali etc.)"),
    QStringLiteral("Duzi"),
};
const QStringList k5BLabels{
    QStringLiteral("Pomi fructiferi - total cod (2+8+13+...+22+25+26)"),
    QStringLiteral("Meri cod (3+...+7)"),
    QStringLiteral("    - Jonathan"),
    QStringLiteral("    - Golden delicios"),
    QStringLiteral("    - Idared"),
    QStringLiteral("    - Starkrimson"),
    QStringLiteral("    - Alte soiuri"),
    QStringLiteral("Peri cod (9+...+12)"),
    QStringLiteral("    - Cure"),
    QStringLiteral("    - Favorita lui Clapp"),
    QStringLiteral("    - Williams"),
    QStringLiteral("    - Alte soiuri"),
    QStringLiteral("Piersici"),
    QStringLiteral("Caisi si zarzari"),
    QStringLiteral("Ciresi"),
    QStringLiteral("Visini"),
    QStringLiteral("Pruni"),
    QStringLiteral("Nectarini"),
    QStringLiteral("Nuci"),
    QStringLiteral("Aluni"),
    QStringLiteral("Casatani"),
    QStringLiteral("Alti pomi (gutui, migdali etc.)"),
    QStringLiteral("Pepiniere pomicole"),
    QStringLiteral("Suprafete defrisate"),
    QStringLiteral("Livezi tinere"),
    QStringLiteral("Liivezi in declin"),
    QStringLiteral("Teren in pregatire"),
};
const QStringList k5CLabels{
    QStringLiteral("Arbusti fructiferi - total cod (2+3)"),
    QStringLiteral("    - Arbusti fructiferi pe rod"),
    QStringLiteral("    - Arbusti fructiferi tineri"),
    QStringLiteral("Plantatii de duzi in masiv"),
    QStringLiteral("Alte plantati pomicole aflate in teren agricol"),
};
const QStringList k5DLabels{
    QStringLiteral("Vii pe rod cod (02+...+05)"),
    QStringLiteral("Vii altoite - struguri de vin"),
    QStringLiteral("Vii altoite - struguri de masa"),
    QStringLiteral("Vii hibrizi interspecifici"),
    QStringLiteral("Vii hibrizi producatori directi"),
    QStringLiteral("Vii altoite neintrate pe rod"),
    QStringLiteral("Pepiniere viticole"),
    QStringLiteral("Plantatii portaltoi"),
    QStringLiteral("Teren in pregatire pt. plantatii viticole"),
    QStringLiteral("Terenuri cu vii abandonate"),
    QStringLiteral("Hameisti pe rod"),
    QStringLiteral("Hameisti tineri neintrati"),
    QStringLiteral("Teren in pregatire pt plantatii de hamei"),
};
const QStringList k6Labels{
    QStringLiteral("Teren arabil total cod (02+...+19)"),
    QStringLiteral("    - grau"),
    QStringLiteral("    - secara"),
    QStringLiteral("    - orz"),
    QStringLiteral("    - orzoaica"),
    QStringLiteral("    - porumb boabe"),
    QStringLiteral("    - orez"),
    QStringLiteral("    - floarea soarelui"),
    QStringLiteral("    - soia boabe"),
    QStringLiteral("    - sfecla de zahar"),
    QStringLiteral("    - legume camp"),
    QStringLiteral("    - cartofi total"),
    QStringLiteral("    - porumb verde furajer"),
    QStringLiteral("    - Alte plante anuale pt fan si masa verde"),
    QStringLiteral("    - Trifoi si amestec de plante furajere"),
    QStringLiteral("    - Lucerna"),
    QStringLiteral("    - Alte furaje perene"),
    QStringLiteral("    - Plante pt producerea de seminte si seminceri"),
    QStringLiteral("    - Alte culturi in teren arabil"),
    QStringLiteral("    - Pasuni naturale"),
    QStringLiteral("    - Fanete naturale"),
    QStringLiteral("    - Vii si pepiniere viticole"),
    QStringLiteral("    - Hameisti"),
    QStringLiteral("    - Plantatii si pepiniere pomicole si arbusti fructiferi"),
    QStringLiteral("    - Total teren agricol cod (01+21+...+24)"),
};
const QStringList k7Labels{
    QStringLiteral("Bovine total cod (2+8+11+22)"),
    QStringLiteral("Bovine sub 1 an - total cod (3+5)"),
    QStringLiteral("- bovine femele sub 1 an"),
    QStringLiteral("     din care sub 6 luni"),
    QStringLiteral("- bovine masculi sub 1 an"),
    QStringLiteral("     din care sub 6 luni"),
    QStringLiteral("Din 02: vitei pt sacrificare"),
    QStringLiteral("Bovine de 1-2 ani - total cod (9+10)"),
    QStringLiteral("  - Bovine femele de 1-2 ani"),
    QStringLiteral("  - Bovine masculi de 1-2 ani"),
    QStringLiteral("Bovine de 2 ani si peste - total cod (12+17)"),
    QStringLiteral("  - Bovine masculi de 2 ani si peste cod (13+15+16)"),
    QStringLiteral("  - pentru reproducere"),
    QStringLiteral("    din care: Tauri reproducatori autorizati"),
    QStringLiteral(" - reformati  (pentru sacrificare)"),
    QStringLiteral(" - pentru munca"),
    QStringLiteral(" - Femele de 2 ani si peste cod (18+19)"),
    QStringLiteral(" - Junici"),
    QStringLiteral(" - Vaci cod (20+21)"),
    QStringLiteral(" - vaci pentru lapte"),
    QStringLiteral(" - vaci reformate (pt sacrificare)"),
    QStringLiteral(" - Bubaline cod (23+24+25)"),
    QStringLiteral(" - bivolite pt reproducere"),
    QStringLiteral(" - bivoli autorizati pt reproducere"),
    QStringLiteral(" - alte bubaline"),
    QStringLiteral("Ovine - total cod (27+...+31)"),
    QStringLiteral(" - Oi femele pt reproductie"),
    QStringLiteral(" - Mioare montante"),
    QStringLiteral(" - Tineret sub 1 an"),
    QStringLiteral(" - Oi - alte categorii"),
    QStringLiteral(" - Berbeci de reproductie autorizati"),
    QStringLiteral("Caprine - total cod (33+...+36)"),
    QStringLiteral(" din care :capre"),
    QStringLiteral(" - tapi"),
    QStringLiteral(" - tineri montat"),
    QStringLiteral(" - alte caprine"),
    QStringLiteral("Porcine - total cod (38+39+41+45)"),
    QStringLiteral(" - purcei sub 20 kg"),
    QStringLiteral("Porcine intre 20 kg si 50 kg"),
    QStringLiteral(" din care  tineret de crescatorii (2-4 luni)"),
    QStringLiteral("Porcine pt ingrasat - total cod (42+43+44)"),
    QStringLiteral(" - cu greutate de 50-80 kg"),
    QStringLiteral(" - cu greutate de 81-110 kg"),
    QStringLiteral(" - peste 110 kg"),
    QStringLiteral("Porcine pt reproductie de peste 50 kg - total cod (46+47+48)"),
    QStringLiteral(" - vieri de reproductie autorizati"),
    QStringLiteral(" - scroafe"),
    QStringLiteral(" - scrofite"),
    QStringLiteral("    din care: tineret femel de prasila"),
    QStringLiteral("Cabaline - total"),
    QStringLiteral("    din care : cabaline de munca de peste 3 ani"),
    QStringLiteral(" - armasari de reproductie autorizati"),
    QStringLiteral("Magari"),
    QStringLiteral("Catari"),
    QStringLiteral("Iepuri - total din care:"),
    QStringLiteral("Iepuri femele pt reproductie"),
    QStringLiteral("Animale de blana  - total din care"),
    QStringLiteral(" - vulpi"),
    QStringLiteral(" - nurci"),
    QStringLiteral(" - nutrii"),
    QStringLiteral("Alte animale de blana"),
    QStringLiteral("Pasari - total din care"),
    QStringLiteral(" - galinacee"),
    QStringLiteral(" - curci"),
    QStringLiteral(" - rate"),
    QStringLiteral(" - gaste"),
    QStringLiteral(" - struti"),
    QStringLiteral(" - alte pasari"),
    QStringLiteral("  Din codul 62 (pasari total) - total pasari adulte ouatoare"),
    QStringLiteral(" - din care gaini ouatoare"),
    QStringLiteral("Alte animale domestice si/sau salbatice crescute in captivitate, in conditiile legii"),
    QStringLiteral("Familii de albine"),
};
const QStringList k8Labels{
    QStringLiteral("Bovine total existente la inceputul semestrului"),
    QStringLiteral("    Vitei obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Bovine total existente la sfarsitul semestrului cod (1+...+4-5...-8)"),
    QStringLiteral("din randul 01: Vaci si bivolite existente la inceputul semestrului"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Vaci si bivolite existente la sf.sem. cod (10+...+12-13...-16)"),
    QStringLiteral("Ovine existente la inceputul semestrului"),
    QStringLiteral("    Miei obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Ovine existente la sf semestrului cod (18+...+21-22...-25)"),
    QStringLiteral("Caprine existente la inceputul semestrului"),
    QStringLiteral("    Iezi obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Caprine existente la sf semestrului (27+...+30-31...-34)"),
    QStringLiteral("Porcine existente la inceputul semestrului"),
    QStringLiteral("    Purcei obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Porcine existente la sf.semestrului (36+...+39-40...-43)"),
    QStringLiteral("Cabaline existente la inceputul semestrului"),
    QStringLiteral("    Manji obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Cabaline existente la sf semestrului (36+...+39-40...-43)"),
    QStringLiteral("Pasari existente la inceputul semestrului"),
    QStringLiteral("    Pui obtinuti"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Pasari moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Pasari existente la sf semestrului (18+...+21-22...-25)"),
    QStringLiteral("Alte animale domestice si/sau salbatice crescute in captivitate in conditiile legii, ce fac "
                   "obiectul inscrierii in registru agricol existente la inceputul semestrului"),
    QStringLiteral("    Alte animale obtinute"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Taieri"),
    QStringLiteral("    Animale moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Alte animale domestice si/sau salbatice crescute in captivitate in conditiile legii, ce fac "
                   "obiectul inscrierii in registru agricol existente la sfarsitul semestrului (63+...+66-67...-70) "),
    QStringLiteral("Familii de albine existente la inceputul semestrului"),
    QStringLiteral("    Familii de albine obtinute"),
    QStringLiteral("    Cumparari"),
    QStringLiteral("    Alte intrari"),
    QStringLiteral("    Vanzari"),
    QStringLiteral("    Familii de albine moarte"),
    QStringLiteral("    Alte iesiri"),
    QStringLiteral("Familii de albine existente la sf semestrului (72+...+75-76...-78)"),
};
const QStringList k9Labels{
    QStringLiteral("Tractoare pana al 45 CP"),
    QStringLiteral("Tractoare intre 46-65 CP"),
    QStringLiteral("Tractoare intre 66-100 CP"),
    QStringLiteral("Tractoare intre 101-140 CP"),
    QStringLiteral("Tractoare intre 141-200 CP"),
    QStringLiteral("Tractoare intre 201-280 CP"),
    QStringLiteral("Tractoare peste 280 CP"),
    QStringLiteral("Motocultoare"),
    QStringLiteral("Motocositoare"),
    QStringLiteral("Pluguri pt tractor cu doua trupite"),
    QStringLiteral("Pluguri pt tractor cu trei trupite"),
    QStringLiteral("Pluguri pt tractor cu mai mult de trei trupite"),
    QStringLiteral("Pluguri cu tractiune animala"),
    QStringLiteral("Cultivatoare"),
    QStringLiteral("Grape cu tractiune mecanica (toate tipurile) "),
    QStringLiteral("Grape cu tractiune animala"),
    QStringLiteral("Combinatoare"),
    QStringLiteral("Semanatori cu tractiune mecanica pt paoiase - simple"),
    QStringLiteral("Semanatori cu tractiune mecanica pt paioase - multifunctionala"),
    QStringLiteral("Semanatori cu tractiune mecanica pt paioase - semanat in teren nelucrat"),
    QStringLiteral("Semanatori cu tractiune mecanica pt prasitoare - simpla"),
    QStringLiteral("Semanatori cu tractiune mecanica pt prasitoare - multifunctionala"),
    QStringLiteral("Semanatori cu tractiune mecanica pt prasitoare - semanat in teren nelucrat"),
    QStringLiteral("Semanatori cu tractiune animala"),
    QStringLiteral("Masini pt plantat cartofi"),
    QStringLiteral("Masini pt plantat rasaduri"),
    QStringLiteral("Masini pt imprastiat ingrasaminte chimice"),
    QStringLiteral("Masini pt imprastiat ingrasaminte organice"),
    QStringLiteral("Masini de stropit si prafuit cu tractiune mecanica - purtate"),
    QStringLiteral("Masini de stropit si prafuit cu tractiune mecanica - tractare"),
    QStringLiteral("Masini de erbicidat"),
    QStringLiteral("Combine autopropulsate pt recoltat cereale paioase"),
    QStringLiteral("Combine autopropulsate pt recoltat porumb"),
    QStringLiteral("Combine autopropulsate pt recoltat furaje"),
    QStringLiteral("Batoze pt cereale paioase"),
    QStringLiteral("Combine pt recoltat sfecla de zahar"),
    QStringLiteral("Dislocatoare sfecla de zahar"),
    QStringLiteral("Masini de decoletat sfecla de zahar"),
    QStringLiteral("Combine si masini de recoltat cartofi"),
    QStringLiteral("Cositori cu tractiune mecanica"),
    QStringLiteral("Vindrovere autopropulsate pt recoltat furaje"),
    QStringLiteral("Prese balotat paie si fan - baloti paralelipipedici"),
    QStringLiteral("Prese pt balotat paie si fan - baloti cilindrici"),
    QStringLiteral("Remorci pt tractor"),
    QStringLiteral("Autovehicole pt transport marfuri cu capacitate pana la 1.5 tone"),
    QStringLiteral("Autovehicole pt transport marfuri cu capacitatea peste 1.5 tone"),
    QStringLiteral("Care si carute"),
    QStringLiteral("Incarcatoare hidraulice"),
    QStringLiteral("Motopompe pt irigat"),
    QStringLiteral("Aripi de ploaie cu deplasare manuala"),
    QStringLiteral("Instalatii de irigat autodeplasabile cu tambur si furtun"),
    QStringLiteral("Instalatii de irigat cu deplasare liniara"),
    QStringLiteral("Instalatii de irigat cu pivot"),
    QStringLiteral("Instalatii pt muls mecanic"),
    QStringLiteral("Instalatii pt prepararea furajelor"),
    QStringLiteral("Instalatii pt evacuarea dejectiilor"),
    QStringLiteral("Instalatii/cazan pt fabricat tuica/rachiu"),
    QStringLiteral("Alte utilaje, instalatii pt agricultura si silvicultura, mijloace de transport cu tractiune "
                   "animala sau mecanica"),
    QStringLiteral("Mori cu ciocanele"),
    QStringLiteral("Mori cu valturi"),
    QStringLiteral("Alte mori"),
};
const QStringList k10ALabels{
    QStringLiteral("Ingrasaminte chimice - total"),
    QStringLiteral("Ingrasaminte naturale"),
    QStringLiteral("Amendamente"),
    QStringLiteral("Insecticide"),
    QStringLiteral("Fungicide"),
    QStringLiteral("Erbicide total din care pentru"),
    QStringLiteral("    - grau"),
    QStringLiteral("    - porumb"),
};
const QStringList k10BLabels{
    QStringLiteral("Ingrasaminte chimice aplicate - total cod rand (2+15)"),
    QStringLiteral("A. Culturi arabile - total cod rand (03+...+14)"),
    QStringLiteral("Grau si secara"),
    QStringLiteral("Orz + orzoaica de toamna"),
    QStringLiteral("Orzoaica de primavara"),
    QStringLiteral("Porumb si sorg boabe"),
    QStringLiteral("Floarea soarelui"),
    QStringLiteral("Rapita"),
    QStringLiteral("Soia boabe"),
    QStringLiteral("Sfecla de zahar"),
    QStringLiteral("Cartofi - total"),
    QStringLiteral("Legume - total"),
    QStringLiteral("Plante nutret - total"),
    QStringLiteral("Alte culturi in arabil"),
    QStringLiteral("B. Culturi permanente arabile - total cod rand (16+...+20)"),
    QStringLiteral("Pasuni naturale"),
    QStringLiteral("Fanete naturale"),
    QStringLiteral("Vii si hameisti"),
    QStringLiteral("Livezi"),
    QStringLiteral("Alte culturi permanente"),
};
const QStringList k11Labels{
    QStringLiteral("a) Suprafata construita"),
    QStringLiteral("    Cod material construcitii"),
    QStringLiteral("    Anul darii in folosinta"),
    QStringLiteral("b) Suprafata construita"),
    QStringLiteral("    Material constructii"),
    QStringLiteral("    Anul darii in folosinta"),
    QStringLiteral("c) Suprafata construita"),
    QStringLiteral("    Material constructii"),
    QStringLiteral("    Anul darii in folosinta"),
    QStringLiteral("d) Suprafata construita"),
    QStringLiteral("    Material constructii"),
    QStringLiteral("    Anul darii in folosinta"),
    QStringLiteral("Grajduri"),
    QStringLiteral("Patule"),
    QStringLiteral("Magazii, hambare pt cereale"),
    QStringLiteral("Sura, fanar"),
    QStringLiteral("Remize, soproane"),
    QStringLiteral("Garaje"),
    QStringLiteral("Alte cladiri si constructii-anexe"),
};

// ---- the rule table's words ----

QList<int> span(int first, int last) {
    QList<int> codes;
    for (int k = first; k <= last; ++k)
        codes << k;
    return codes;
}

ChapterRule sum(int target, const QList<int>& plus, const QList<int>& minus = {}) {
    ChapterRule r;
    r.kind = RuleKind::Sum;
    r.target = target;
    r.plus = plus;
    r.minus = minus;
    return r;
}
ChapterRule raise(int target, const QList<int>& to) {
    ChapterRule r = sum(target, to);
    r.kind = RuleKind::Raise;
    return r;
}
ChapterRule together(RuleKind kind, int target, const QList<int>& rows, const QStringList& columns) {
    ChapterRule r = sum(target, rows);
    r.kind = kind;
    r.columns = columns;
    return r;
}
ChapterRule withWarning(ChapterRule r, const QString& warning) {
    r.warning = warning;
    return r;
}
ChapterRule onEditedRow(RuleKind kind, const QStringList& columns, bool editedIn = false) {
    ChapterRule r;
    r.kind = kind;
    r.columns = columns;
    r.editedIn = editedIn;
    return r;
}
RuleStep step(const QStringList& columns, const QList<ChapterRule>& rules) {
    return RuleStep{columns, rules, {}};
}

const QStringList k2aColumns{"TOT", "LOC", "ALTE", "INTRA", "EXTRA"};
const QStringList k2aParcelColumns{"TOT", "LOC", "INTRA", "EXTRA"};

// The total rows of chapter 2a, the same after a typed value and after a rebuild from the parcels.
const QList<ChapterRule> k2aTotals{sum(10, {1, 2, 3, 4, 7, 9}), sum(17, {11, 13, 14, 15, 16}), sum(18, {10, 17})};

void rules2a(ChapterLayout& l) {
    ChapterRule split = onEditedRow(RuleKind::SplitTotal, {"LOC", "INTRA", "EXTRA"});
    // Gardens and buildings lie mostly in the built-up area.
    split.rows = {9, 14};
    l.rules = {step({}, {onEditedRow(RuleKind::EditedRowSum, {"TOT", "LOC", "ALTE"}), split,
                         // A parent row lower than its sub-rows takes their areas (its ALTE stays).
                         together(RuleKind::RaiseTogether, 4, {5, 6}, k2aParcelColumns),
                         together(RuleKind::RaiseTogether, 7, {8}, k2aParcelColumns),
                         together(RuleKind::RaiseTogether, 11, {12}, k2aParcelColumns)}),
               step(k2aColumns, k2aTotals)};
    // Rebuilt from the parcels, the parents are what the parcels say: the sub-rows come down to them.
    ChapterRule vines = together(RuleKind::LowerSubRows, 4, {5, 6}, {"TOT", "LOC", "EXTRA"});
    vines.cleared = {"INTRA"};
    ChapterRule orchards = together(RuleKind::LowerSubRows, 7, {8}, {"TOT", "LOC", "EXTRA"});
    orchards.cleared = {"INTRA"};
    l.rebuildRules = {step({}, {vines, orchards}), step(k2aParcelColumns, k2aTotals),
                      step({}, {together(RuleKind::LowerTogether, 12, {11}, k2aParcelColumns)})};
    l.parcels = ParcelLand{{1, 2, 3, 4, 7, 9, 11, 13, 14, 15, 16}, "TOT", "LOC", "ALTE", "INTRA", "EXTRA"};
}

void rules3(ChapterLayout& l) {
    ChapterRule agricultural = sum(1, {});
    agricultural.kind = RuleKind::Copy;
    agricultural.source = ChapterCell{"2a", "10", "LOC"};
    l.rules = {step({"S"}, {agricultural, sum(2, span(3, 8)), sum(9, span(10, 15)),
                            withWarning(sum(17, {1, 2}, {9}), "Randul 17 este incorect!!")})};
    l.leases = LeaseRows{3, 10, "S"};
}

void rules4a(ChapterLayout& l) {
    // Row 56 includes its sub-row 57, so it is raised before the vegetables are totalled; row 45
    // then counts 56 as shown and never falls below its rows.
    l.rules = {step({"S"}, {
                               sum(1, span(2, 17)),
                               sum(18, {19, 20, 21}),
                               sum(22, span(23, 26)),
                               sum(27, {28, 29}),
                               sum(30, span(31, 36)),
                               sum(37, {38, 39}),
                               sum(40, span(41, 44)),
                               raise(56, {57}),
                               sum(45, span(46, 75), {57}),
                               sum(76, span(77, 81)),
                               sum(83, span(84, 99)),
                               sum(100, {101, 102, 103}),
                               sum(104, {105, 106, 107}),
                               sum(108, {109, 110}),
                               sum(111, span(112, 117)),
                               sum(118, {119, 120}),
                               sum(121, span(122, 125)),
                               sum(126, span(127, 140)),
                               sum(141, {142, 143, 144}),
                               sum(82, {83, 100, 104, 108, 111, 118, 121, 126, 141}),
                               sum(150, QList<int>{1, 18, 22, 27, 30, 37, 40, 45, 76, 82} + span(145, 149)),
                               sum(153, {150, 151, 152}),
                               sum(155, span(156, 163)),
                               sum(164, {165, 166}),
                           })};
}

void rules4c(ChapterLayout& l) {
    // Cucumbers include the gherkins: raised first, so the total counts them as shown.
    ChapterRule garden = withWarning(sum(1, span(2, 17), {7}), "Totalul gradinii familiale poate fi maxim 1500 mp!");
    garden.kind = RuleKind::CapTotal;
    garden.limit = 150000; // 1500 square metres, in hundredths
    ChapterRule agrees = withWarning(sum(1, {}), "Suprafata totala difera de cea de la Cap.2a), cod 9 = %1 mp!");
    agrees.kind = RuleKind::Compare;
    agrees.source = ChapterCell{"2a", "09", "LOC"};
    agrees.scale = 100;
    l.rules = {step({"S"}, {raise(6, {7}), garden, agrees})};
}

void rules5(ChapterLayout& l, const QStringList& columns, const QList<int>& more) {
    l.rules = {
        step(columns, {sum(2, span(3, 7)), sum(8, span(9, 12)), sum(1, QList<int>{2, 8} + span(13, 22) + more)})};
}

void rules7(ChapterLayout& l) {
    l.rules = {
        step({"SEMI", "SEMII"},
             {
                 raise(3, {4}),           raise(5, {6}),         raise(39, {40}),           raise(48, {49}),
                 raise(55, {56}),         raise(69, {70}),       raise(50, {51, 52}),       raise(57, {58, 59, 60}),
                 raise(62, span(63, 68)), raise(62, {69}),       sum(8, {9, 10}),           sum(12, {13, 15, 16}),
                 sum(19, {20, 21}),       sum(17, {18, 19}),     sum(11, {12, 17}),         sum(22, {23, 24, 25}),
                 sum(2, {3, 5}),          sum(26, span(27, 31)), sum(1, {2, 8, 11, 22}),    sum(32, span(33, 36)),
                 sum(41, {42, 43, 44}),   sum(45, {46, 47, 48}), sum(37, {38, 39, 41, 45}),
             })};
}

void rules8(ChapterLayout& l) {
    // Each stock group: the end row = the start row and its entries, less its exits.
    struct Group {
        int start;
        int lastEntry;
        int lastExit;
    };
    static const QList<Group> groups{{1, 4, 8},    {10, 12, 16}, {18, 21, 25}, {27, 30, 34}, {36, 39, 43},
                                     {45, 48, 52}, {54, 57, 61}, {63, 66, 70}, {72, 75, 78}};
    RuleStep s{{"SEMI", "SEMII"}, {}, {}};
    for (const Group& g : groups)
        s.rules << withWarning(sum(g.lastExit + 1, span(g.start, g.lastEntry), span(g.lastEntry + 1, g.lastExit)),
                               "Valoare anormala la Randul %1 !!");
    l.rules = {s};
}

void rules10a(ChapterLayout& l) {
    ChapterRule complete = onEditedRow(RuleKind::PairCheck, {"S", "C"});
    complete.rows = span(1, 8);
    complete.warning = "La linia %1 lipseste Suprafata sau cantitatea!";
    l.rules = {step({"S", "C"}, {raise(6, {7, 8})}), step({}, {complete})};
}

void rules10b(ChapterLayout& l) {
    l.rules = {step({}, {onEditedRow(RuleKind::EditedRowSum, {"TS", "AZS", "FOS", "POS"}, true),
                         onEditedRow(RuleKind::EditedRowSum, {"TC", "AZC", "FOC", "POC"}, true)}),
               step({"TS", "TC", "AZS", "AZC", "FOS", "FOC", "POS", "POC"},
                    {sum(2, span(3, 14)), sum(15, span(16, 20)), sum(1, {2, 15})})};
}

QList<ChapterLayout> buildLayouts();

// Value columns by name as grid columns; a name the chapter lacks stops the program at once.
QList<int> columnsOf(const ChapterLayout& l, const QStringList& names) {
    QList<int> at;
    for (const QString& n : names) {
        const int c = l.valueColumn(n);
        if (c < 0)
            qFatal("chapter %s has no column %s", qPrintable(l.name), qPrintable(n));
        at << c;
    }
    return at;
}

// The rules and log names of the chapters, by their names.
QList<ChapterLayout> withRules(QList<ChapterLayout> all) {
    for (ChapterLayout& l : all) {
        l.logName = l.name;
        const QString& n = l.name;
        if (n == "2a") {
            l.logName = "2A";
            rules2a(l);
            l.aresOnlyRow = 9; // family gardens, at most 15 ari
            l.aresOnlyMost = 15;
        } else if (n == "2c") {
            l.logName = "2c)";
            l.cleanTexts = true;
            // The older forest may not exceed the total.
            l.rules = {step({}, {onEditedRow(RuleKind::EditedRowRaise, {"TOTAL", "S"})})};
        } else if (n == "3") {
            rules3(l);
        } else if (n == "4a") {
            rules4a(l);
        } else if (n == "4b") {
            l.rules = {step({"S"}, {raise(8, {9}), sum(1, span(2, 13), {9})})};
        } else if (n == "4c") {
            rules4c(l);
        } else if (n == "5a") {
            rules5(l, {"R", "T"}, {});
        } else if (n == "5b") {
            rules5(l, {"S", "N"}, {25, 26});
        } else if (n == "5c") {
            l.rules = {step({"S"}, {sum(1, {2, 3})})};
        } else if (n == "5d") {
            l.rules = {step({"S"}, {sum(1, span(2, 5))})};
        } else if (n == "6") {
            l.rules = {step({"S"}, {sum(1, span(2, 19)), sum(25, {1, 21, 22, 23, 24})})};
        } else if (n == "7") {
            rules7(l);
        } else if (n == "8") {
            rules8(l);
        } else if (n == "10a") {
            l.logName = "10 a)";
            l.roundedInput = true;
            rules10a(l);
        } else if (n == "10b") {
            l.logName = "10 b)";
            l.roundedInput = true;
            rules10b(l);
        } else if (n == "11") {
            l.fullHundredths = true;
        }
        // Chapters 9 and 11 compute nothing.
        for (QList<RuleStep>* steps : {&l.rules, &l.rebuildRules}) {
            for (RuleStep& s : *steps) {
                s.columnAt = columnsOf(l, s.columns);
                for (ChapterRule& r : s.rules) {
                    r.columnAt = columnsOf(l, r.columns);
                    r.clearedAt = columnsOf(l, r.cleared);
                }
            }
        }
    }
    return all;
}

// Rows of a form: codes 1 .. n from the labels; `computed` lists the codes of the total rows.
QList<GridRow> formRows(const QStringList& labels, const QList<int>& computed) {
    QList<GridRow> rows;
    for (int i = 0; i < labels.size(); ++i)
        rows << GridRow{ChapterLayout::codeOf(i + 1), labels.at(i), computed.contains(i + 1), CellKind::Label, {}};
    return rows;
}

GridColumn label(const QString& title) {
    return {title, CellKind::Label, {}, FieldMode::None, false};
}
GridColumn code() {
    return {QStringLiteral("cod"), CellKind::Code, {}, FieldMode::None, false};
}
// The two cells of an area kept in <field><k>.
QList<GridColumn> area(const QString& titlePrefix, const QString& field, bool total = false) {
    return {{titlePrefix + "ha", CellKind::AreaHa, field, FieldMode::Numbered, total},
            {titlePrefix + "ari", CellKind::AreaAri, field, FieldMode::Numbered, total}};
}
GridColumn numbered(const QString& title, CellKind kind, const QString& field, bool total = false) {
    return {title, kind, field, FieldMode::Numbered, total};
}

ChapterLayout form(int chapter, const QString& name, const QString& grid, const QString& table, const QString& title,
                   int headerLevels, const QList<GridColumn>& columns, const QList<GridRow>& rows) {
    ChapterLayout l;
    l.chapter = chapter;
    l.name = name;
    l.grid = grid;
    l.table = table;
    l.title = QStringList{title};
    l.headerLevels = headerLevels;
    l.columns = columns;
    l.rows = rows;
    return l;
}

QList<ChapterLayout> buildLayouts() {
    QList<ChapterLayout> all;
    const QString ha = QStringLiteral("ha");

    {
        ChapterLayout l = form(4, "2a", "Cap2aS", "CAP2A", "Cap. 2 a) - Terenuri aflate in proprietate", 3,
                               QList<GridColumn>{label("Categoria de teren"), code()} + area("Total||", "TOT", true) +
                                   area("Situat in|Localitate|", "LOC") + area("Situat in|Alte local.|", "ALTE") +
                                   area("Intravilan||", "INTRA") + area("Extravilan| |", "EXTRA"),
                               formRows(k2ALabels, {10, 17, 18}));
        l.wholeNumberColumns = {4, 6, 8, 10};
        all << l;
    }
    {
        ChapterLayout l;
        l.chapter = 6;
        l.name = "2c";
        l.grid = "Cap2cS";
        l.table = "CAP2C";
        l.title = {"Cap. 2 c) - Identificarea padurilor proprietate privata in raport cu grupa functionala si varsta"};
        l.headerLevels = 3;
        l.yearly = false;
        l.shaded = false;
        l.columns = {{"Proprietar", CellKind::Text, "PROPRIET", FieldMode::Fixed, false},
                     {"cod", CellKind::Code, "RAND", FieldMode::None, false},
                     {"Unitatea|de productie|(u.p.)", CellKind::Text, "UP", FieldMode::Fixed, false},
                     {"Unitatea|amenajistica|(u.a. )", CellKind::Text, "UA", FieldMode::Fixed, false},
                     {"Suprafata|Totala|ha", CellKind::AreaHa, "TOTAL", FieldMode::Fixed, false},
                     {"Suprafata|Totala|ari", CellKind::AreaAri, "TOTAL", FieldMode::Fixed, false},
                     {"Suprafata|in grupa II, > 20 ani|ha", CellKind::AreaHa, "S", FieldMode::PerYear, false},
                     {"Suprafata|in grupa II, > 20 ani|ari", CellKind::AreaAri, "S", FieldMode::PerYear, false}};
        for (int k = 1; k <= 20; ++k)
            l.rows << GridRow{ChapterLayout::codeOf(k), QString(), false, CellKind::Label, {}};
        l.wholeNumberColumns = {4, 6};
        all << l;
    }
    {
        ChapterLayout l = form(7, "3", "Cap3S", "CAP3",
                               "Cap. 3 - Modul de utilizare a suprafetelor agricole situate pe raza localitatii", 2,
                               QList<GridColumn>{label(""), code()} + area("", "S"), formRows(k3Labels, {1, 2, 9, 17}));
        l.wholeNumberColumns = {2};
        all << l;
    }
    {
        ChapterLayout l = form(8, "4a", "Cap4aS", "CAP4A", "Cap. 4 a) - Suprafata arabila situata pe raza localitatii",
                               2, QList<GridColumn>{label("Cultura"), code()} + area("", "S"),
                               formRows(k4ALabels, {1,   18,  22,  27,  30,  37,  40,  45,  76,  82,  83, 100,
                                                    104, 108, 111, 118, 121, 126, 141, 150, 153, 155, 164}));
        l.wholeNumberColumns = {2};
        all << l;
    }
    const QList<GridColumn> squareMetres{label("Cultura"), code(),
                                         numbered("metri patrati", CellKind::Hundredths, "S")};
    all << form(9, "4b", "Cap4bS", "CAP4B", "Cap. 4 b) - Suprafata cultivata in sere si solarii pe raza localitatii", 2,
                squareMetres, formRows(k4BLabels, {1}));
    all << form(10, "4c", "Cap4cS", "CAP4C",
                "Cap. 4 c) - Suprafata cultivata cu legume in gradinile familiale pe raza localitatii", 2, squareMetres,
                formRows(k4CLabels, {1}));
    all << form(11, "5a", "Cap5aS", "CAP5A", "Cap. 5 a) - Numarul pomilor razleti pe raza localitatii", 2,
                {label("Specia"), code(), numbered("pomi de rod", CellKind::Count, "R"),
                 numbered("pomi tineri", CellKind::Count, "T")},
                formRows(k5ALabels, {1, 2, 8}));
    {
        ChapterLayout l = form(12, "5b", "Cap5bS", "CAP5B",
                               "Cap. 5 b) - Suprafata plantatiilor pomicole si numarul pomilor pe raza localitatii", 2,
                               QList<GridColumn>{label("Specia"), code()} + area("Suprafata|", "S") +
                                   QList<GridColumn>{numbered("Nr.pomi", CellKind::Count, "N")},
                               formRows(k5BLabels, {1, 2, 8}));
        l.wholeNumberColumns = {2, 4};
        all << l;
    }
    const QList<GridColumn> species = QList<GridColumn>{label("Specia"), code()} + area("Suprafata|", "S");
    const auto withHaWhole = [](ChapterLayout l) {
        l.wholeNumberColumns = {2};
        return l;
    };
    all << withHaWhole(form(13, "5c", "Cap5cS", "CAP5C",
                            "Cap. 5 c) - Alte plantatii pomicole aflate in teren agricol pe raza localitatii", 2,
                            species, formRows(k5CLabels, {1})));
    all << withHaWhole(form(14, "5d", "Cap5dS", "CAP5D",
                            "Cap. 5 d) - Vii, pepiniere viticole si hameisti situate pe raza localitatii", 2, species,
                            formRows(k5DLabels, {1})));
    all << withHaWhole(form(15, "6", "Cap6S", "CAP6",
                            "Cap. 6 - Suprafete efectiv irigate in camp situate pe raza localitatii", 2, species,
                            formRows(k6Labels, {1, 25})));
    const QList<GridColumn> heads{label("Specia / categoria de animale"), code(),
                                  numbered("capete|sem. I", CellKind::Count, "SEMI"),
                                  numbered("capete|sem. II", CellKind::Count, "SEMII")};
    {
        ChapterLayout l =
            form(16, "7", "Cap7S", "CAP7",
                 "Cap. 7 - Animale domestice si/sau salbatice crescute in captivitate in conditiile legii.", 2, heads,
                 formRows(k7Labels, {1, 2, 8, 11, 12, 17, 19, 22, 26, 32, 37, 41, 45}));
        l.notes = {"Situatia la inceputul semestrului."};
        l.wholeNumbersOnly = true;
        all << l;
    }
    {
        ChapterLayout l = form(17, "8", "Cap8S", "CAP8",
                               "Cap. 8 - Evolutia efectivelor de animale, in cursul anului, aflate in "
                               "prop.gospodariilor/exploatatiilor",
                               2, heads, formRows(k8Labels, {9, 17, 26, 35, 44, 53, 62, 71, 79}));
        l.title << "agricole fara pers.juridica, cu domiciliul stabil in localitate si/sau in prop.unitatilor cu "
                   "pers.juridica";
        l.wholeNumbersOnly = true;
        all << l;
    }
    {
        ChapterLayout l =
            form(18, "9", "Cap9S", "CAP9",
                 "Cap. 9 - Utilaje, instalatii pentru agricultura si silvicultura, mijloace de transport "
                 "cu tract.animala si mecanica",
                 2, {label("Denumirea"), code(), numbered("bucati", CellKind::Count, "N")}, formRows(k9Labels, {}));
        l.shaded = false;
        l.wholeNumbersOnly = true;
        all << l;
    }
    {
        ChapterLayout l = form(19, "10a", "Cap10aS", "CAP10A",
                               "Cap. 10 a) - Aplicarea ingrasamintelor, amendamentelor si pesticidelor pe suprafete "
                               "situate pe raza loc.",
                               2,
                               {label("Denumire"), code(), numbered("Suprafata|hectare", CellKind::Hundredths, "S"),
                                numbered("Cantitatea|Kg", CellKind::Thousandths, "C")},
                               formRows(k10ALabels, {}));
        l.shaded = false;
        all << l;
    }
    all << form(20, "10b", "Cap10bS", "CAP10B",
                "Cap. 10 b) - Utilizarea ingrasamintelor chimice (in echivalent substanta activa) la principalele "
                "culturi",
                4,
                {label("Denumire"), code(), numbered("Total|Supraf.|" + ha, CellKind::Hundredths, "TS", true),
                 numbered("Total|Cant.|Kg", CellKind::Thousandths, "TC", true),
                 numbered("din care:|Azotoase|Supraf.|ha", CellKind::Hundredths, "AZS"),
                 numbered("din care:|Azotoase|Cant.|Kg", CellKind::Thousandths, "AZC"),
                 numbered("din care:|Fosfatice|Supraf.|ha", CellKind::Hundredths, "FOS"),
                 numbered("din care:|Fosfatice|Cant.|Kg", CellKind::Thousandths, "FOC"),
                 numbered("din care:|Potasice|Supraf.|ha", CellKind::Hundredths, "POS"),
                 numbered("din care:|Potasice|Cant.|Kg", CellKind::Thousandths, "POC")},
                formRows(k10BLabels, {1, 2, 15}));
    {
        ChapterLayout l = form(21, "11", "Cap11S", "CAP11",
                               "Cap. 11 - Constructii existente la inceputul anului pe raza localitatii", 2,
                               {label("Denumire"),
                                code(),
                                {"U.M.", CellKind::Unit, {}, FieldMode::None, false},
                                numbered("", CellKind::ByRow, "S"),
                                numbered("Observatii", CellKind::Text, "DET")},
                               formRows(k11Labels, {}));
        l.notes = {"*) Cod material constructie: 1 = beton armat sau prefabricate din beton,  2 = caramida, piatra "
                   "sau inlocuitori",
                   "3 = lemn (barne, bile,etc)  4 = paianta, chirpici   5 = alte materiale"};
        l.shaded = false;
        l.pictures = true;
        for (GridRow& r : l.rows) {
            const int k = r.code.toInt();
            // Each building a) .. d) has its area, material and year; the annexes only an area.
            const int inBuilding = k <= 12 ? (k - 1) % 3 : 0;
            r.valueKind = inBuilding == 1   ? CellKind::MaterialCode
                          : inBuilding == 2 ? CellKind::Year
                                            : CellKind::Hundredths;
            r.unit = r.valueKind == CellKind::Hundredths ? QStringLiteral("m.p.") : QStringLiteral("x");
            if (r.valueKind != CellKind::Hundredths)
                l.wholeNumberRows << k - 1;
        }
        all << l;
    }
    return all;
}

} // namespace

QString ChapterLayout::codeOf(int k) {
    return QString::number(k).rightJustified(2, QLatin1Char('0'));
}

const QList<ChapterLayout>& ChapterLayout::all() {
    static const QList<ChapterLayout> layouts = withRules(buildLayouts());
    return layouts;
}

const ChapterLayout* ChapterLayout::forChapter(int chapter) {
    for (const ChapterLayout& l : all()) {
        if (l.chapter == chapter)
            return &l;
    }
    return nullptr;
}

const NotesLayout& NotesLayout::forChapter(int chapter) {
    static const QList<NotesLayout> notes = {{22, QStringLiteral("CAP12"), QStringLiteral(" CAP.12.")},
                                             {23, QStringLiteral("CAP13"), QStringLiteral(" CAP.13.")}};
    for (const NotesLayout& n : notes) {
        if (n.chapter == chapter)
            return n;
    }
    throw std::out_of_range("not a notes chapter");
}

const ChapterLayout* ChapterLayout::named(const QString& name) {
    for (const ChapterLayout& l : all()) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

namespace {
QList<ChapterCell> sourcesOf(const ChapterLayout& l, RuleKind kind) {
    QList<ChapterCell> cells;
    for (const RuleStep& s : l.rules) {
        for (const ChapterRule& r : s.rules) {
            if (r.kind == kind)
                cells << r.source;
        }
    }
    return cells;
}
} // namespace

QList<ChapterCell> ChapterLayout::comparedCells() const {
    return sourcesOf(*this, RuleKind::Compare);
}

QList<ChapterCell> ChapterLayout::copiedCells() const {
    return sourcesOf(*this, RuleKind::Copy);
}

bool ChapterLayout::isValueColumn(int column) const {
    if (column < 0 || column >= columns.size())
        return false;
    const CellKind k = columns.at(column).kind;
    return k != CellKind::Label && k != CellKind::Code && k != CellKind::Unit;
}

bool ChapterLayout::separatorRefused(int column, int row) const {
    return wholeNumbersOnly || wholeNumberColumns.contains(column) ||
           (columns.value(column).kind == CellKind::ByRow && wholeNumberRows.contains(row));
}

CellKind ChapterLayout::kindAt(int column, int row) const {
    // Asked for every cell the rules read: the column is looked at, not copied.
    if (column < 0 || column >= columns.size())
        return CellKind::Label;
    const CellKind k = columns.at(column).kind;
    if (k == CellKind::ByRow && row >= 0 && row < rows.size())
        return rows.at(row).valueKind;
    return k;
}

QString ChapterLayout::fieldAt(int column, int row, int year) const {
    if (column < 0 || column >= columns.size() || row < 0 || row >= rows.size())
        return {};
    const GridColumn& c = columns.at(column);
    switch (c.mode) {
    case FieldMode::None:
        return {};
    case FieldMode::Numbered:
        return c.field + QString::number(row + 1);
    case FieldMode::Fixed:
        return c.field;
    case FieldMode::PerYear:
        if (year < RegisterPeriod::FirstYear || year > RegisterPeriod::LastYear)
            return {};
        return c.field + QString::number(year - RegisterPeriod::FirstYear + 1);
    }
    return {};
}

int ChapterLayout::areaColumn(int column) const {
    switch (columns.value(column).kind) {
    case CellKind::AreaHa:
        return column;
    case CellKind::AreaAri:
        return column - 1;
    default:
        return -1;
    }
}

int ChapterLayout::rowOf(const QString& code) const {
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).code == code)
            return r;
    }
    return -1;
}

int ChapterLayout::valueColumn(const QString& field) const {
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn& col = columns.at(c);
        if (isValueColumn(c) && col.kind != CellKind::AreaAri && !col.field.isEmpty() && col.field == field)
            return c;
    }
    return -1;
}

int ChapterLayout::textWidth(int column) const {
    if (columns.value(column).kind != CellKind::Text)
        return 0;
    const Table* t = Schema::find(table);
    const Column* c = t ? t->column(fieldAt(column, 0, RegisterPeriod::FirstYear)) : nullptr;
    return c ? c->width : 0;
}
