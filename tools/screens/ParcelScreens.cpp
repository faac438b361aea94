// Pictures of chapter 2b: the parcel page with its details and the parcel dialog, on the demo
// register.

#include "tools/screens/ScreenTools.h"

#include "households/Parcels.h"
#include "households/ui/ParcelsPage.h"
#include "households/ui/TParcelaAdd.h"
#include "register/Navigation.h"
#include "register/RegisterPeriod.h"

namespace {

const int kYear = RegisterPeriod::FirstYear;

// The household with the most parcels, one of them leased when there is such a household.
qint64 landowner(Database& db) {
    return db
        .scalar("SELECT P.IDID FROM CAP2B P, IDENTIFICARE I, VOLUME V WHERE P.ANUL = ? AND I.IDID = P.IDID "
                "AND V.IDVOL = I.IDVOL AND V.TIPRA = 1 GROUP BY P.IDID "
                "ORDER BY MAX(P.IDCINEL >= 0) DESC, COUNT(*) DESC, P.IDID",
                {kYear})
        .toLongLong();
}

bool parcelsPage(const QString& file) {
    SampleRegister r;
    const qint64 idid = landowner(*r.db);
    ParcelsPage page(*r.db);
    page.setWindowTitle(QStringLiteral("Cap. 2 b) - Identificarea pe parcele a terenurilor aflate in proprietate"));
    page.resize(1240, 560);
    const std::optional<PositionRow> p = Navigation::position(*r.db, idid);
    page.load(p ? &*p : nullptr, kYear);
    page.setReadOnly(false);
    // The leased parcel, when there is one, shows its lessee below the grid.
    const QVariant leased =
        r.db->scalar("SELECT MIN(RAND) FROM CAP2B WHERE IDID = ? AND ANUL = ? AND IDCINEL >= 0", {idid, kYear});
    const int rand = leased.isNull() ? 1 : leased.toInt();
    r.db->exec(
        "UPDATE CAP2B SET FISIER = ?, MENTIUNI = ? WHERE IDID = ? AND ANUL = ? AND RAND = ?",
        {QStringLiteral("C:/Poze/Titluri/titlu_5900.jpg"), QStringLiteral("Langa fosta moara"), idid, kYear, rand});
    page.load(p ? &*p : nullptr, kYear);
    page.selectRand(rand);
    return saveWindow(&page, file);
}

bool parcelDialog(const QString& file) {
    SampleRegister r;
    const qint64 idid = landowner(*r.db);
    const int rand = r.db->scalar("SELECT COALESCE(MIN(CASE WHEN IDCINEL >= 0 THEN RAND END), MIN(RAND)) FROM CAP2B "
                                  "WHERE IDID = ? AND ANUL = ?",
                                  {idid, kYear})
                         .toInt();
    TParcelaAdd dialog(*r.db, nullptr);
    const ParcelDialogSetup setup = Parcels::prepareChange(*r.db, idid, kYear, rand);
    return saveModal(file, [&] { dialog.EditParcel(setup); });
}

const ScreenRegistrar evidenteParcele{"evidente-parcele", "Cap.2 b) in fereastra de evidenta", parcelsPage};
const ScreenRegistrar parcela{"parcela", "Identificarea pe parcele (TParcelaAdd)", parcelDialog};

} // namespace
