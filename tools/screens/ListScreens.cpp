// Pictures of the lists by conditions, the population dialogs and the take-over's dialogs, on the
// sample register.

#include "tools/screens/ScreenTools.h"

#include "app/commands/CommandTable.h"
#include "import/TakeOver.h"
#include "import/ui/TPreluareMod.h"
#include "import/ui/TVolSet.h"
#include "register/RegisterPeriod.h"
#include "reports/ui/TDataNSel.h"
#include "reports/ui/TEviPop.h"
#include "reports/ui/TListe.h"

namespace {

bool lists(const QString& file) {
    SampleRegister r(40);
    TListe window(*r.db);
    window.prepare(RegisterPeriod::FirstYear + 1);
    window.addCondition({"2A", 1, 1, "Suprafata agricola", 1, 10});
    window.addCondition({"7", 5, 1, "Vaci", 2, 0});
    window.addCondition({"9", 1, 1, "Tractoare", 1, 0});
    window.resize(760, 520);
    return saveWindow(&window, file);
}

bool population(const QString& file) {
    SampleRegister r(40);
    TEviPop window(*r.db);
    window.prepare();
    return saveWindow(&window, file);
}

bool birthPeriod(const QString& file) {
    TDataNSel window;
    return saveModal(file, [&] {
        CommandRequest request;
        window.AskBirthPeriod(request);
    });
}

bool takeOverOrder(const QString& file) {
    TPreluareMod window;
    return saveModal(file, [&] { window.Choose(); });
}

bool takeOverVolume(const QString& file) {
    TVolSet window;
    return saveModal(file, [&] { window.Ask({QStringLiteral("VALEA MARE"), 1, 3}); });
}

const ScreenRegistrar liste{"liste", "Liste Diverse: conditii (TListe)", lists};
const ScreenRegistrar populatie{"evidenta-populatiei", "Evidenta Populatiei (TEviPop)", population};
const ScreenRegistrar varsta{"perioada-nasterii", "Lista nr.persoane dupa varsta (TDataNSel)", birthPeriod};
const ScreenRegistrar ordine{"preluare-ordine", "Preluare date din Velmora9: ordinea (TPreluareMod)", takeOverOrder};
const ScreenRegistrar volum{"preluare-volum", "Preluare Date din 2009: volumul (TVolSet)", takeOverVolume};

} // namespace
