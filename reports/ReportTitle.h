#pragma once

class TExportXLSModel;

// The title block of the built-in lists: the commune and the county the register belongs to,
// as the database settings name them. Every report on a built-in template calls it after
// OpenTemplate, so no "#COMUNA" or "#JUDET" marker is ever printed.
class ReportTitle {
public:
    static void Fill(TExportXLSModel& model);
};
