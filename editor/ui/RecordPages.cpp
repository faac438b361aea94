#include "editor/ui/RecordPages.h"

#include "editor/ChapterLayout.h"
#include "editor/RecordWindowState.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/IdentificationPage.h"
#include "editor/ui/NotesPage.h"
#include "editor/ui/PositionsPage.h"
#include "households/ui/MembersPage.h"
#include "households/ui/ParcelsPage.h"

RecordPage* RecordPages::make(Database& db, int chapter) {
    if (chapter == RecordWindowState::PositionsChapter)
        return new PositionsPage(db);
    if (chapter == RecordWindowState::IdentificationChapter)
        return new IdentificationPage(db);
    if (chapter == RecordWindowState::MembersChapter)
        return new MembersPage(db);
    if (chapter == 5) // chapter 2b: the parcels
        return new ParcelsPage(db);
    // Every printed form is one grid page built from its layout.
    if (ChapterLayout::forChapter(chapter))
        return new ChapterPage(db, chapter);
    // Chapters 12 and 13: a free text each.
    if (chapter == 22 || chapter == 23)
        return new NotesPage(db, chapter);
    return nullptr;
}
