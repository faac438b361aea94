#pragma once

class Database;
class QWidget;
class RecordHost;
struct PositionRow;

// "&Recalculeaza Cap.2 a) si Cap.3": the choice of positions and chapters, proposed for the
// current position, the question for several positions, the run under the host's busy bar and
// the closing message.
void RecalcButClick(QWidget* parent, Database& db, RecordHost& host, const PositionRow& current, int year);
