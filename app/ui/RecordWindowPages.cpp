#include "app/ui/RecordWindowPages.h"

#include "documents/ui/TAdeverintaF.h"
#include "editor/ChapterLayout.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/NotesPage.h"
#include "editor/ui/PositionsPage.h"
#include "households/ui/IdentificationPage.h"
#include "households/ui/MembersPage.h"
#include "households/ui/ParcelsPage.h"
#include "households/ui/TOmFind.h"
#include "register/Navigation.h"
#include "register/ui/TModiROL.h"
#include "register/ui/TVolAdd.h"

namespace {

enum class Kind { List, Identification, Members, Parcels, Grid, Notes };

struct PageRow {
    const char* caption; // the button in the chapter list
    Kind kind;
    const char* code = "";  // a text page: the chapter's printed number
    const char* title = ""; // empty: the page's own title, else the caption
};

const PageRow kPages[] = {
    {"Gospodarii", Kind::List, "", "Lista Gospodariilor"},
    {"Date de identificare", Kind::Identification},
    {"Cap.1 - Componenta gospodariei ", Kind::Members},
    {"Cap.2a - Terenuri in proprietate", Kind::Grid},
    {"Cap.2b - Identificarea pe parcele", Kind::Parcels},
    {"Cap.2c - Identificarea padurilor", Kind::Grid},
    {"Cap.3 - Modul de utilizare a suprafetelor", Kind::Grid},
    {"Cap.4a - Suprafata arabila pe raza loc.", Kind::Grid},
    {"Cap.4b - Supraf.cultivata in sere si solarii", Kind::Grid},
    {"Cap.4c - Supraf.cultivata cu legume", Kind::Grid},
    {"Cap.5a - Numarul pomilor razleti", Kind::Grid},
    {"Cap.5b - Supraf.plantatiilor pomicole", Kind::Grid},
    {"Cap.5c - Alte plantatii pomicole", Kind::Grid},
    {"Cap.5d - Vii, pepiniere viticole si hameisti", Kind::Grid},
    {"Cap.6 - Suprafete efectiv irigate in camp", Kind::Grid},
    {"Cap.7 - Animale domestice si/sau salbatice", Kind::Grid},
    {"Cap.8 - Evolutia efectivelor de animale", Kind::Grid},
    {"Cap.9 - Utilaje, instal.pt.agric.si silvicultura", Kind::Grid},
    {"Cap.10a - Aplicarea ingrasamintelor", Kind::Grid},
    {"Cap.10b - Utilizarea ingrasamintelor chim.", Kind::Grid},
    {"Cap.11 - Constructii existente", Kind::Grid},
    {"Cap.12 - Modificari sit.jur. a terenului", Kind::Notes, "12",
     "Cap. 12 - Modificari efectuate cu privire la situatia juridica a terenului"},
    {"Cap.13 - Mentiuni speciale", Kind::Notes, "13", "Cap. 13 - Mentiuni speciale"},
};

// A dialog of the record window, made at its first use and kept for every later one.
template <class Dialog> Dialog* dialogOf(Database& db, QWidget* page) {
    QWidget* window = page->window();
    if (auto* found = window->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new Dialog(db, window);
}

PositionsPage* positionsPage(Database& db) {
    using C = CommandId;
    auto* page = new PositionsPage(db);
    // The changes run under the record window's busy bar.
    page->setAction(C::AdaugaVolum, [&db, page](const RecordSelection&) {
        return dialogOf<TVolAdd>(db, page)->addVolume(page->host());
    });
    page->setAction(C::ModificaVolum, [&db, page](const RecordSelection& s) {
        return dialogOf<TVolAdd>(db, page)->changeVolume(s.idvol(), page->host());
    });
    page->setAction(C::AdaugaPozitie, [&db, page](const RecordSelection& s) {
        return dialogOf<TModiROL>(db, page)->addPosition(Navigation::localities(db), s.localit, s.tipra, s.volum,
                                                         s.idvol(), page->host());
    });
    page->setAction(C::ModificaPozitie, [&db, page](const RecordSelection& s) {
        return dialogOf<TModiROL>(db, page)->changePosition(Navigation::localities(db), s.idid(), page->host());
    });
    // The person chosen becomes the current position, in its own volume.
    page->setAction(C::CautareOm, [&db, page](const RecordSelection&) {
        if (const std::optional<qint64> chosen = TOmFind::of(db, page)->pick(page->year()))
            page->locate(*chosen);
        return CommandOutcome::declined();
    });
    page->setAction(C::Adeverinta, [&db, page](const RecordSelection& s) {
        if (!s.position)
            return CommandOutcome::refused(
                UserMessage::hint(QStringLiteral("SMDBGrid3"), QStringLiteral("Alegeti mai intai o gospodarie!")));
        dialogOf<TAdeverintaF>(db, page)->ShowCertificates(s.idid(), page->year());
        return CommandOutcome::declined();
    });
    return page;
}

RecordPage* makePage(Database& db, int chapter, const PageRow& row) {
    switch (row.kind) {
    case Kind::List:
        return positionsPage(db);
    case Kind::Identification:
        return new IdentificationPage(db);
    case Kind::Members:
        return new MembersPage(db);
    case Kind::Parcels:
        return new ParcelsPage(db);
    case Kind::Grid:
        // Every printed form is one grid page built from its layout.
        return ChapterLayout::forChapter(chapter) ? new ChapterPage(db, chapter) : nullptr;
    case Kind::Notes:
        return new NotesPage(db, chapter, QString::fromLatin1(row.code), QString::fromLatin1(row.title));
    }
    return nullptr;
}

} // namespace

QList<RecordPageEntry> RecordWindowPages::make(Database& db) {
    QList<RecordPageEntry> pages;
    int chapter = 0;
    for (const PageRow& row : kPages) {
        ++chapter;
        pages.append({QString::fromLatin1(row.caption), QString::fromLatin1(row.title), makePage(db, chapter, row)});
    }
    return pages;
}
