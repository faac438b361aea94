#include "reports/PositionListReport.h"

#include "app/AppState.h"
#include "reports/ReportRows.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QDir>
#include <QFileInfo>

UserMessage PositionListReport::print(const QString& templateFile, const Header& header, const QStringList& columns,
                                      const QList<QVariantList>& rows) {
    const QString title = QStringLiteral("Tiparire");
    const QString path = AppState::current().DataDir + QLatin1Char('/') + templateFile;
    TExportXLSModel model;
    if (!model.OpenTemplate(path)) {
        // The start-up writes a missing built-in template again.
        if (!QFileInfo::exists(path))
            return UserMessage::box(MessageKind::Error, title,
                                    "Nu gasesc modelul " + templateFile + " in " +
                                        QDir::toNativeSeparators(AppState::current().DataDir) +
                                        " !\rReporniti programul: modelul va fi scris din nou.");
        return UserMessage::box(MessageKind::Error, title,
                                "Modelul " + templateFile + " nu poate fi citit.\r" + model.errorString());
    }
    ReportTitle::Fill(model);
    model.ReplaceCellText(QStringLiteral("#LOCALITATEA"), header.localit);
    model.ReplaceCellText(QStringLiteral("#TIPUL"), header.tipra);
    model.ReplaceCellText(QStringLiteral("#VOLUMUL"), header.volum);
    model.ReplaceCellText(QStringLiteral("#POZITIA"), header.poz);
    ListReportRows records(columns, rows);
    model.FillRowsFromDataset(records);
    if (!model.SaveAndOpen(true))
        return UserMessage::box(MessageKind::Error, title, "Lista nu a putut fi salvata.\r" + model.errorString());
    return {};
}
