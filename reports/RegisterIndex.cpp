#include "reports/RegisterIndex.h"

#include "app/AppState.h"
#include "reports/ReportRows.h"

#include <algorithm>

QList<PositionRow> RegisterIndex::ordered(QList<PositionRow> positions, Order order) {
    if (order == Order::ByName)
        std::stable_sort(positions.begin(), positions.end(), [](const PositionRow& a, const PositionRow& b) {
            const int d = QString::compare(a.numeAf.trimmed(), b.numeAf.trimmed(), Qt::CaseInsensitive);
            return d != 0 ? d < 0 : a.poz < b.poz;
        });
    return positions;
}

CommandOutcome RegisterIndex::write(const QList<PositionRow>& positions, Order order, const QString& listControl,
                                    bool open, const Ask& ask) {
    CommandOutcome result;
    if (positions.isEmpty()) {
        result.message = UserMessage::hint(listControl, QStringLiteral("Nu aveti ce exporta!"));
        return result;
    }
    const VolumeRow& volume = positions.first().volume;
    QList<QVariantList> rows;
    for (const PositionRow& p : ordered(positions, order))
        rows << QVariantList{p.poz, p.numeAf, p.rol, p.adresaAf};
    ListReportRows records({"POZ", "NUMEAF", "ROL", "ADRESAAF"}, rows);
    return TemplateList::write(AppState::current().DataDir + QStringLiteral("/ModelOpis.xlsx"), QStringLiteral("Opis"),
                               {{QStringLiteral("#LOCALIT"), volume.localit},
                                {QStringLiteral("#TIP"), QString::number(volume.tipra)},
                                {QStringLiteral("#VOLUM"), QString::number(volume.volum)}},
                               records, open, ask);
}
