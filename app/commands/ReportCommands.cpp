#include "app/commands/ReportCommands.h"

#include "households/ParcelCriteria.h"
#include "households/ParcelList.h"
#include "reports/ParcelListReport.h"

#include <QDir>

CommandOutcome ReportCommands::parcelList(const CommandRequest& request, const CommandProgress& progress) {
    ParcelCriteria criteria;
    const QString locality = request.option(QStringLiteral("localitate")).trimmed().toUpper();
    if (!locality.isEmpty())
        criteria.localit = locality;
    const QList<ParcelListRow> shown =
        ParcelList::shown(ParcelList::build(*request.db, request.year, progress), criteria);
    const TemplateList::Result written = ParcelListReport::write(shown, request.open);
    if (!written.done)
        return CommandOutcome::failure(written.message);
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, QStringLiteral("Listare Tabel"),
                                                    QStringLiteral("Lista parcelelor pe anul %1 (%2 parcele): %3")
                                                        .arg(request.year)
                                                        .arg(shown.size())
                                                        .arg(QDir::toNativeSeparators(written.report))),
                                   written.report);
}
