// Pictures of the parcel and title lists window, on the sample register and its parcels.

#include "tools/screens/ScreenTools.h"

#include "households/ui/TParcele.h"
#include "register/RegisterPeriod.h"

#include <QComboBox>

namespace {

const int kYear = RegisterPeriod::FirstYear;

bool parcelLists(const QString& file) {
    SampleRegister r(60);
    TParcele window(*r.db);
    window.resize(1180, 680);
    if (!window.prepare(kYear))
        return false;
    window.Incadrare->setCurrentIndex(window.Incadrare->findText(QStringLiteral("EXTRAVILAN")));
    return saveWindow(&window, file);
}

const ScreenRegistrar parcele{"parcele", "Liste Parcele / Acte de proprietate (TParcele)", parcelLists};

} // namespace
