// Pictures of the dialogs of the documents, reports and data operations: the printed register,
// the certificate, the income rates, the totals and the copy between years, on a made-up register.

#include "tools/screens/ScreenTools.h"

#include "app/commands/CommandTable.h"
#include "documents/ui/TAdeverintaF.h"
#include "documents/ui/TSelRAL.h"
#include "documents/ui/TVenituriF.h"
#include "maintenance/ui/TMutaAnF.h"
#include "register/RegisterPeriod.h"
#include "reports/ui/TTotalCap.h"

namespace {

const int kYear = RegisterPeriod::FirstYear;

bool registerPrint(const QString& file) {
    SampleRegister r;
    TSelRAL dialog(*r.db);
    return saveModal(file, [&] { dialog.ShowPrintDialog(kYear); });
}

bool certificate(const QString& file) {
    SampleRegister r;
    const qint64 idid = r.firstPosition();
    TAdeverintaF dialog(*r.db);
    return saveModal(file, [&] { dialog.ShowCertificates(idid, kYear); });
}

bool incomeRates(const QString& file) {
    SampleRegister r;
    TVenituriF dialog;
    return saveModal(file, [&] { dialog.EditRates(); });
}

bool totals(const QString& file) {
    SampleRegister r;
    TTotalCap dialog(*r.db);
    CommandRequest request;
    request.db = r.db.get();
    request.year = kYear;
    return saveModal(file, [&] { dialog.ShowTotals(request); });
}

bool copyYear(const QString& file) {
    SampleRegister r;
    TMutaAnF dialog(*r.db);
    return saveModal(file, [&] { dialog.Run(); });
}

const ScreenRegistrar listare{"listare-registru", "Listare Registru Agricol (TSelRAL)", registerPrint};
const ScreenRegistrar adeverinta{"adeverinta", "Eliberare adeverinta (TAdeverintaF)", certificate};
const ScreenRegistrar venituri{"venituri", "Venituri pentru adeverinte (TVenituriF)", incomeRates};
const ScreenRegistrar totaluri{"totaluri", "Totaluri pe capitole (TTotalCap)", totals};
const ScreenRegistrar copiereAn{"copiere-an", "Copiere date intre ani (TMutaAnF)", copyYear};

} // namespace
