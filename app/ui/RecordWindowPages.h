#pragma once

#include "editor/ui/RecordPage.h"

#include <QList>

class Database;

// The pages of the record window in chapter order, each with the caption of its button, and the
// list's commands whose dialogs live in other parts of the program (volumes, positions, the person
// search). The one place that knows which page shows which chapter; the frame and the pages know
// none of it.
namespace RecordWindowPages {
QList<RecordPageEntry> make(Database& db);
}
