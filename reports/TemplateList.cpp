#include "reports/TemplateList.h"

#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QFileInfo>

TemplateList::Markers TemplateList::positionMarkers(const PositionRow& position) {
    return {{QStringLiteral("#LOCALITATEA"), position.volume.localit},
            {QStringLiteral("#TIPUL"), QString::number(position.volume.tipra)},
            {QStringLiteral("#VOLUMUL"), QString::number(position.volume.volum)},
            {QStringLiteral("#POZITIA"), QString::number(position.poz)}};
}

TemplateList::Result TemplateList::write(const QString& templatePath, const QString& title, const Markers& markers,
                                         ReportRows& rows, bool open) {
    Result result;
    TExportXLSModel model;
    if (!model.OpenTemplate(templatePath)) {
        // The templates are written out at start-up when they are missing, so a restart mends it.
        QString text =
            QStringLiteral("Nu pot deschide modelul \"%1\".\rReporniti programul, ca modelul sa fie refacut.")
                .arg(QFileInfo(templatePath).fileName());
        if (!model.errorString().isEmpty())
            text += '\r' + model.errorString();
        result.message = UserMessage::box(MessageKind::Error, title, text);
        return result;
    }
    ReportTitle::Fill(model);
    for (const auto& [marker, text] : markers)
        model.ReplaceCellText(marker, text);
    result.rows = model.FillRowsFromDataset(rows);
    if (!model.SaveAndOpen(open)) {
        result.message = UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Lista nu a putut fi salvata.\rInchideti listele deschise in programul de calcul tabelar si "
                           "incercati din nou.\r") +
                model.errorString());
        return result;
    }
    result.done = true;
    result.report = model.lastReport();
    return result;
}
