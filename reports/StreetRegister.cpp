#include "reports/StreetRegister.h"

#include "app/SettingsKeys.h"
#include "reports/ReportRows.h"
#include "store/Database.h"

#include <QMap>
#include <algorithm>

const QString StreetRegister::Title = QStringLiteral("Nomenclator stradal");

namespace {

const QString kStage = QStringLiteral("Creez Nomenclatorul...");
constexpr int kSteps = 4;

void step(const ListWorkbook::Progress& progress, int done) {
    if (progress)
        progress(kStage, done, kSteps);
}

// Stored texts may carry the blanks of their fixed width; capitals as the register prints them.
QString upper(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.toUpper();
}

// Both blocks of addresses: of the households domiciled in the commune and of the entities seated there.
const QString kAddresses = QStringLiteral(
    "SELECT V.LOCALIT, I.NUME1 AS NUME, I.STRADA1 AS STRADA, I.NR1 AS NR, 1 AS TIPRA, I.IDID "
    "FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL WHERE V.TIPRA = 1 AND COALESCE(I.ANULAT, '') <> 'DA' "
    "UNION ALL "
    "SELECT V.LOCALIT, I.NUME3 AS NUME, I.STRADA3 AS STRADA, I.NR3 AS NR, 3 AS TIPRA, I.IDID "
    "FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL WHERE V.TIPRA = 3 AND COALESCE(I.ANULAT, '') <> 'DA'");

} // namespace

const QStringList& StreetRegister::columns(Kind kind) {
    static const QStringList households{"LOCALIT", "NUME", "STRADA", "NR", "TIPRA"};
    static const QStringList streets{"LOCALIT", "STRADA", "NRLOC"};
    return kind == Kind::ByHousehold ? households : streets;
}

QList<QVariantList> StreetRegister::rows(Database& db, Kind kind, const ListWorkbook::Progress& progress) {
    step(progress, 0);
    Cursor c = db.query(kAddresses);
    QList<QVariantList> list;
    QMap<QPair<QString, QString>, qint64> dwellings;
    while (c.next()) {
        const QString localit = upper(c.text("LOCALIT"));
        const QString street = upper(c.text("STRADA"));
        if (kind == Kind::ByHousehold)
            list << QVariantList{localit, c.text("NUME"), street, c.text("NR"), c.integer("TIPRA")};
        else
            ++dwellings[{localit, street}];
    }
    step(progress, 1);
    if (kind == Kind::ByStreet) {
        for (auto it = dwellings.cbegin(); it != dwellings.cend(); ++it)
            list << QVariantList{it.key().first, it.key().second, it.value()};
        step(progress, 2);
        return list;
    }
    std::stable_sort(list.begin(), list.end(), [](const QVariantList& a, const QVariantList& b) {
        const qint64 ta = a.at(4).toLongLong();
        const qint64 tb = b.at(4).toLongLong();
        if (ta != tb)
            return ta < tb;
        for (int i : {0, 2, 3, 1}) {
            const int d = QString::compare(a.at(i).toString(), b.at(i).toString());
            if (d != 0)
                return d < 0;
        }
        return false;
    });
    step(progress, 2);
    return list;
}

CommandOutcome StreetRegister::WriteStreets(Database& db, Kind kind, const QString& target, bool open,
                                            const ListWorkbook::Progress& progress) {
    ListReportRows records(columns(kind), rows(db, kind, progress));
    step(progress, 3);
    const CommandOutcome outcome =
        ListWorkbook::write(kind == Kind::ByHousehold ? QStringLiteral("NomStradal") : QStringLiteral("NomStradal2"),
                            ListWorkbook::Place::FreshInTemp, Title,
                            {{QStringLiteral("#Localitatea"), SettingsKeys::Comuna.read()}}, records, target, open);
    step(progress, kSteps);
    return outcome;
}
