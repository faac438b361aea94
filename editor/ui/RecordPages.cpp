#include "editor/ui/RecordPages.h"

#include "editor/ChapterLayout.h"
#include "editor/RecordWindowState.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/IdentificationPage.h"
#include "editor/ui/PositionsPage.h"
#include "households/ui/MembersPage.h"

RecordPage* RecordPages::make(Database& db, int chapter) {
    if (chapter == RecordWindowState::PositionsChapter)
        return new PositionsPage(db);
    if (chapter == RecordWindowState::IdentificationChapter)
        return new IdentificationPage(db);
    if (chapter == RecordWindowState::MembersChapter)
        return new MembersPage(db);
    // Every printed form is one grid page built from its layout.
    if (ChapterLayout::forChapter(chapter))
        return new ChapterPage(db, chapter);
    return nullptr;
}
