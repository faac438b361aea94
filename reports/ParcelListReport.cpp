#include "reports/ParcelListReport.h"

#include "app/ScratchFiles.h"
#include "reports/ReportRows.h"

#include <QFile>

namespace {
const QString kTitle = QStringLiteral("Listare Tabel");
}

CommandOutcome ParcelListReport::write(const QList<ParcelListRow>& shown, bool open) {
    CommandOutcome result;
    if (shown.isEmpty()) {
        result.message = UserMessage::box(MessageKind::Error, kTitle, QStringLiteral("Nu aveti ce lista!"));
        return result;
    }
    // A fresh copy each time, so an edited or damaged copy never shapes the list.
    const QString copy = ScratchFiles::UniqueTempFile(QStringLiteral("ModelParc"), QStringLiteral(".xlsx"));
    if (copy.isEmpty() || !ScratchFiles::ExtractResource(QStringLiteral(":/templates/ModelParc.xlsx"), copy)) {
        result.message = UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Nu pot scrie modelul listei \"ModelParc.xlsx\" in folderul temporar.\r%1").arg(copy));
        return result;
    }
    QList<QVariantList> rows;
    rows.reserve(shown.size());
    for (const ParcelListRow& p : shown)
        rows << QVariantList{p.nrcrt,
                             p.localit,
                             p.tipra,
                             p.volum,
                             p.poz,
                             p.rol,
                             p.nume1,
                             p.tarla,
                             p.nrtarla,
                             p.nrparc,
                             p.categs,
                             double(p.supin) / 10000.0,
                             double(p.supex) / 10000.0,
                             p.arendat,
                             p.actdata,
                             p.actnr,
                             p.nrcad,
                             p.blocf,
                             p.vecn,
                             p.vecs,
                             p.vece,
                             p.vecv};
    ListReportRows records({"NRCRT",   "LOCALIT", "TIPRA",  "VOLUM",  "POZ",    "ROL",     "NUME1",   "TARLA",
                            "NRTARLA", "NRPARC",  "CATEGS", "SUPINC", "SUPEXC", "ARENDAT", "ACTDATA", "ACTNR",
                            "NRCAD",   "BLOCF",   "VECN",   "VECS",   "VECE",   "VECV"},
                           rows);
    result = TemplateList::write(copy, kTitle, {}, records, open);
    QFile::remove(copy);
    return result;
}
