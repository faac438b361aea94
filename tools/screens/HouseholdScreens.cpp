// Pictures of the household windows: the person dialog, the two identification dialogs, the
// person search and the chapter-1 page, on the demo register.

#include "tools/screens/ScreenTools.h"

#include "app/AdminSettings.h"
#include "households/Members.h"
#include "households/ui/MembersPage.h"
#include "households/ui/TModiIdentif.h"
#include "households/ui/TModiIdentif2.h"
#include "households/ui/TOmAdd.h"
#include "households/ui/TOmFind.h"
#include "register/Navigation.h"
#include "register/RegisterPeriod.h"

#include <QLineEdit>

namespace {

const int kYear = RegisterPeriod::FirstYear;

// The first position of a register type whose household has at least `members` people.
qint64 positionOf(Database& db, int tipra, int members = 1) {
    return db
        .scalar("SELECT I.IDID FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL AND V.TIPRA = ? "
                "AND (SELECT COUNT(*) FROM CAP1 C WHERE C.IDID = I.IDID AND C.ANUL = ?) >= ? ORDER BY I.IDID",
                {tipra, kYear, members})
        .toLongLong();
}

bool personDialog(const QString& file) {
    SampleRegister r;
    TOmAdd dialog(*r.db);
    const MemberDialogSetup setup = Members::prepareChange(*r.db, positionOf(*r.db, 1, 3), kYear, 2);
    return saveModal(file, [&] { dialog.EditPerson(QStringLiteral("Modificare date"), setup); });
}

bool householdIdentification(const QString& file) {
    SampleRegister r;
    TModiIdentif dialog(*r.db);
    return saveModal(file, [&] { dialog.edit(positionOf(*r.db, 2), kYear); });
}

bool entityIdentification(const QString& file) {
    SampleRegister r;
    // The town hall's county, which a legal entity's seat and subunit take.
    AdminSettings admin = AdminSettings::load();
    admin.Judet = static_cast<int>(AdminSettings::Counties().indexOf(QStringLiteral("IASI")));
    admin.save();
    TModiIdentif2 dialog(*r.db);
    return saveModal(file, [&] { dialog.edit(positionOf(*r.db, 4), kYear); });
}

bool personSearch(const QString& file) {
    SampleRegister r(120);
    TOmFind dialog(*r.db);
    dialog.findChild<QLineEdit*>(QStringLiteral("NumeP"))->setText(QStringLiteral("PO"));
    return saveModal(file, [&] { dialog.pick(kYear); });
}

bool membersPage(const QString& file) {
    SampleRegister r;
    MembersPage page(*r.db);
    page.setWindowTitle(QStringLiteral("Cap.1 - Componenta gospodariei"));
    page.resize(840, 380);
    const std::optional<PositionRow> p = Navigation::position(*r.db, positionOf(*r.db, 1, 5));
    page.load(p ? &*p : nullptr, kYear);
    page.setReadOnly(false);
    page.selectRand(2);
    return saveWindow(&page, file);
}

const ScreenRegistrar persoana{"persoana", "Componenta gospodariei (TOmAdd)", personDialog};
const ScreenRegistrar identificareGospodarie{"identificare-gospodarie", "Date de identificare, tip 2 (TModiIdentif)",
                                             householdIdentification};
const ScreenRegistrar identificareFirma{"identificare-firma", "Date de identificare, tip 4 (TModiIdentif2)",
                                        entityIdentification};
const ScreenRegistrar cautare{"cautare", "Cautare dupa membri, filtrata (TOmFind)", personSearch};
const ScreenRegistrar evidenteMembri{"evidente-membri", "Cap.1 in fereastra de evidenta", membersPage};

} // namespace
