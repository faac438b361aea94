#include "editor/ui/RecordPages.h"

#include "editor/RecordWindowState.h"
#include "editor/ui/IdentificationPage.h"

RecordPage* RecordPages::make(Database&, int chapter) {
    if (chapter == RecordWindowState::IdentificationChapter)
        return new IdentificationPage;
    return nullptr;
}
