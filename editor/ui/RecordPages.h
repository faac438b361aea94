#pragma once

class Database;
class RecordPage;

// Which page shows which chapter of the record window: the one table the frame asks, so the
// frame itself knows no chapter. Null for a chapter whose page is not there yet.
namespace RecordPages {
RecordPage* make(Database& db, int chapter);
}
