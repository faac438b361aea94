#include "reports/ReportTitle.h"

#include "app/AdminSettings.h"
#include "app/SettingsKeys.h"
#include "reports/TExportXLSModel.h"

void ReportTitle::Fill(TExportXLSModel& model) {
    const AdminSettings admin = AdminSettings::load();
    model.ReplaceCellText(QStringLiteral("#COMUNA"), SettingsKeys::Comuna.read());
    // The setting holds the county's place in the county list; the list prints its name.
    model.ReplaceCellText(QStringLiteral("#JUDET"), AdminSettings::Counties().value(admin.Judet));
}
