// Pictures of the parcel and title lists window, on the sample register with made-up parcels
// (the sample register has none of its own).

#include "tools/screens/ScreenTools.h"

#include "households/ui/TParcele.h"
#include "register/RegisterPeriod.h"

#include <QComboBox>
#include <QDate>

namespace {

const int kYear = RegisterPeriod::FirstYear;

void addParcels(Database& db) {
    const QStringList tarla{"Lunca", "Dealul Viei", "La Cruce", "Valea Seaca", "Padurea Mica"};
    const QStringList act{"Titlu de proprietate", "Contract vanzare-cumparare", "Certificat de mostenitor"};
    QList<qint64> positions;
    Cursor c = db.query("SELECT IDID FROM IDENTIFICARE ORDER BY IDID");
    while (c.next())
        positions << c.integer("IDID");
    int n = 0;
    for (int i = 0; i < positions.size() && i < 18; ++i) {
        for (int rand = 1; rand <= 1 + i % 3; ++rand, ++n) {
            const bool inside = n % 5 == 0;
            db.insert("CAP2B",
                      {{"IDID", positions.at(i)},
                       {"ANUL", kYear},
                       {"RAND", rand},
                       {"ACT", act.at(n % act.size())},
                       {"NRACT", QString::number(1800 + n * 17)},
                       {"DATAELIB", n % 4 ? QVariant(QDate(1994 + n % 9, 1 + n % 12, 1 + n % 27)) : QVariant()},
                       {"TARLA", inside ? QStringLiteral("Intravilan") : tarla.at(n % tarla.size())},
                       {"NRTARLA", QString::number(3 + n % 11)},
                       {"NRPARC", QStringLiteral("%1/%2").arg(40 + n * 3).arg(rand)},
                       {"CATEG", inside ? 10 : 1 + n % 4},
                       {"NRCAD", n % 3 ? QString::number(30500 + n * 7) : QString()},
                       {"BLOCF", QStringLiteral("B%1").arg(2 + n % 6)},
                       {"VECN", QStringLiteral("Drum de exploatare")},
                       {"VECS", QStringLiteral("Canal")},
                       {"VECE", QStringLiteral("Parcela %1").arg(41 + n * 3)},
                       {"VECV", QStringLiteral("Parcela %1").arg(39 + n * 3)},
                       {"SUPIN", inside ? 800 + n * 35 : 0},
                       {"SUPEX", inside ? 0 : 2500 + (n * 1370) % 21000},
                       {"IDCINEL", n % 7 == 3 ? positions.value(i + 20, -1) : -1}});
        }
    }
}

bool parcelLists(const QString& file) {
    SampleRegister r(60);
    addParcels(*r.db);
    TParcele window(*r.db);
    window.resize(1180, 680);
    if (!window.prepare(kYear))
        return false;
    window.Incadrare->setCurrentIndex(window.Incadrare->findText(QStringLiteral("EXTRAVILAN")));
    return saveWindow(&window, file);
}

const ScreenRegistrar parcele{"parcele", "Liste Parcele / Acte de proprietate (TParcele)", parcelLists};

} // namespace
