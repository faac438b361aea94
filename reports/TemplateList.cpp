#include "reports/TemplateList.h"

#include "app/ScratchFiles.h"
#include "app/Templates.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TemplateList::Markers TemplateList::positionMarkers(const PositionRow& position) {
    return {{QStringLiteral("#LOCALITATEA"), position.volume.localit},
            {QStringLiteral("#TIPUL"), QString::number(position.volume.tipra)},
            {QStringLiteral("#VOLUMUL"), QString::number(position.volume.volum)},
            {QStringLiteral("#POZITIA"), QString::number(position.poz)}};
}

namespace {

// The built-in template a file of the data folder was written from; empty for any other file.
QString builtInResource(const QString& templatePath) {
    const QFileInfo file(templatePath);
    for (const Templates::Entry& e : Templates::entries())
        if (e.folder == Templates::Folder::Data && QFileInfo(Templates::pathOf(e)) == file && QFile::exists(e.resource))
            return e.resource;
    return {};
}

// The damaged file is kept beside it as "<name>.bak" (an older .bak gives way) and the
// built-in template takes its place.
bool restoreBuiltIn(const QString& templatePath, const QString& resource) {
    const QString bak = templatePath + QStringLiteral(".bak");
    if (QFile::exists(bak) && !QFile::remove(bak))
        return false;
    if (QFile::exists(templatePath) && !QFile::rename(templatePath, bak))
        return false;
    return ScratchFiles::ExtractResource(resource, templatePath);
}

} // namespace

CommandOutcome TemplateList::write(const QString& templatePath, const QString& title, const Markers& markers,
                                   ReportRows& rows, bool open, const Ask& ask) {
    CommandOutcome result;
    TExportXLSModel model;
    if (!model.OpenTemplate(templatePath)) {
        const QString name = QFileInfo(templatePath).fileName();
        const QString resource = builtInResource(templatePath);
        QString why = QStringLiteral("Nu pot deschide modelul \"%1\".").arg(name);
        if (!model.errorString().isEmpty())
            why += '\r' + model.errorString();
        if (!resource.isEmpty() && QFile::exists(templatePath)) {
            const UserMessage question = UserMessage::box(
                MessageKind::Confirmation, title,
                why + QStringLiteral("\r\rPun la loc modelul original al programului? Modelul de acum se pastreaza ca "
                                     "\"%1.bak\", iar modificarile facute in el trebuie refacute in modelul nou.")
                          .arg(name),
                1 | 2);
            if (askUser(ask, question)) {
                if (!restoreBuiltIn(templatePath, resource)) {
                    result.message = UserMessage::box(
                        MessageKind::Error, title,
                        QStringLiteral("Modelul original nu a putut fi pus la loc in \"%1\".\rVerificati ca folderul "
                                       "datelor poate fi scris si ca modelul nu este deschis in alt program.")
                            .arg(QDir::toNativeSeparators(templatePath)));
                    return result;
                }
                if (!model.OpenTemplate(templatePath)) {
                    result.message = UserMessage::box(MessageKind::Error, title, model.errorString());
                    return result;
                }
            }
        }
        if (!model.isOpen()) {
            const QString what =
                resource.isEmpty()
                    ? QStringLiteral("Inlocuiti fisierul cu un model bun si incercati din nou.")
                    : QStringLiteral("Redenumiti sau stergeti fisierul \"%1\" si reporniti programul: la pornire "
                                     "programul scrie la loc modelul original.")
                          .arg(QDir::toNativeSeparators(templatePath));
            result.message = UserMessage::box(MessageKind::Error, title, why + QStringLiteral("\r") + what);
            return result;
        }
    }
    ReportTitle::Fill(model);
    for (const auto& [marker, text] : markers)
        model.ReplaceCellText(marker, text);
    model.FillRowsFromDataset(rows);
    if (!model.SaveAndOpen(open)) {
        result.message = UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Lista nu a putut fi salvata.\rInchideti listele deschise in programul de calcul tabelar si "
                           "incercati din nou.\r") +
                model.errorString());
        return result;
    }
    return CommandOutcome::success({}, model.lastReport());
}
