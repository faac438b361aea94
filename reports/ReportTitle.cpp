#include "reports/ReportTitle.h"

#include "app/SettingsKeys.h"
#include "reports/TExportXLSModel.h"

void ReportTitle::Fill(TExportXLSModel& model) {
    model.ReplaceCellText(QStringLiteral("#COMUNA"), SettingsKeys::Comuna.read());
    model.ReplaceCellText(QStringLiteral("#JUDET"), SettingsKeys::Judet.read());
}
