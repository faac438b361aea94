#include "documents/StatisticalForm.h"

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "app/SettingsKeys.h"
#include "documents/TRTFReplace.h"
#include "editor/ChapterLayout.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString StatisticalForm::Title = QStringLiteral("Raport Statistic");

namespace {

constexpr int kFirstBuilding = 13; // chapter 11's rows 13 .. 17 are the form's farm buildings
constexpr int kBuildings = 5;

// A position counts unless it was cancelled; an empty mark is not a cancellation.
const QString kActive = QStringLiteral("COALESCE(I.ANULAT, '') <> 'DA'");

void step(const StatisticalForm::Progress& progress, int done) {
    if (progress)
        progress(QStringLiteral("Calculez raportul ..."), done, 3);
}

int machineRows() {
    const ChapterLayout* l = ChapterLayout::named(QStringLiteral("9"));
    return l ? int(l->rows.size()) : 0;
}

// Sums of numbered columns of a chapter table per register type, for the year, over the positions
// that count; each result row is added to its group.
void sumByGroup(Database& db, const QString& table, const QString& field, int first, int count, int year,
                std::array<QList<qint64>, StatisticalFigures::Groups>& into) {
    QStringList sums;
    for (int i = 0; i < count; ++i)
        sums << QStringLiteral("SUM(C.\"%1%2\")").arg(field).arg(first + i);
    for (auto& g : into)
        g = QList<qint64>(count, 0);
    Cursor c = db.query(QStringLiteral("SELECT V.TIPRA, %1 FROM \"%2\" C JOIN IDENTIFICARE I ON C.IDID = I.IDID"
                                       " JOIN VOLUME V ON I.IDVOL = V.IDVOL WHERE C.ANUL = ? AND %3 GROUP BY V.TIPRA")
                            .arg(sums.join(QStringLiteral(", ")), table, kActive),
                        {year});
    while (c.next()) {
        const int g = StatisticalForm::groupOf(c.value(0).toLongLong());
        if (g < 0)
            continue;
        for (int i = 0; i < count; ++i)
            into[size_t(g)][i] += c.value(i + 1).toLongLong();
    }
}

QString hundredths(qint64 v) {
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    const qint64 a = v < 0 ? -v : v;
    return sign + QStringLiteral("%1.%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

int StatisticalForm::groupOf(qint64 tipra) {
    if (tipra < 1)
        return -1;
    return tipra >= 3 ? 2 : int(tipra) - 1;
}

QString StatisticalForm::countyCode(int county) {
    return QStringLiteral("%1").arg(county + 1, 2, 10, QLatin1Char('0'));
}

StatisticalFigures StatisticalForm::compute(Database& db, int year, const Progress& progress) {
    StatisticalFigures f;
    {
        Cursor c = db.query(QStringLiteral("SELECT V.TIPRA, COUNT(I.IDID) FROM VOLUME V JOIN IDENTIFICARE I"
                                           " ON V.IDVOL = I.IDVOL WHERE %1 GROUP BY V.TIPRA")
                                .arg(kActive));
        while (c.next()) {
            const int g = groupOf(c.value(0).toLongLong());
            if (g >= 0)
                f.positions[size_t(g)] += c.value(1).toLongLong();
        }
    }
    step(progress, 1);
    sumByGroup(db, QStringLiteral("CAP9"), QStringLiteral("N"), 1, machineRows(), year, f.machines);
    step(progress, 2);
    sumByGroup(db, QStringLiteral("CAP11"), QStringLiteral("S"), kFirstBuilding, kBuildings, year, f.buildings);
    step(progress, 3);
    return f;
}

CommandOutcome StatisticalForm::WriteStatisticalForm(Database& db, int year, const QString& target, bool open,
                                                     const Progress& progress) {
    const QString copy = ScratchFiles::UniqueTempFile(QStringLiteral("Statistic"), QStringLiteral(".rtf"));
    if (copy.isEmpty())
        return CommandOutcome::failure(
            UserMessage::box(MessageKind::Error, Title, QStringLiteral("Nu am voie sa scriu in Windows\\Temp !")));
    if (!ScratchFiles::ExtractResource(QStringLiteral(":/templates/RAgr.rtf"), copy))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Nu pot scrie formularul \"RAgr.rtf\" in folderul temporar.\rVerificati ca folderul %1 "
                           "poate fi scris si incercati din nou.")
                .arg(QDir::toNativeSeparators(QFileInfo(copy).path()))));
    step(progress, 0);
    const StatisticalFigures f = compute(db, year, progress);

    TRTFReplace rtf;
    rtf.RTFSursa = copy;
    bool named = true;
    if (!target.isEmpty()) {
        rtf.RTFDest = target;
    } else {
        const QString temp = AppState::current().WindowsDir + QStringLiteral("/Temp");
        QDir().mkpath(temp);
        named = rtf.NewDestFile(temp + QStringLiteral("/RapStat"));
    }
    const auto failed = [&](const QString& why) {
        QFile::remove(copy);
        return CommandOutcome::failure(UserMessage::box(MessageKind::Error, Title, why));
    };
    if (!named)
        return failed(QStringLiteral("Toate cele 100 de formulare RapStat din folderul temporar sunt deschise.\r"
                                     "Inchideti formularele deschise in editorul de texte si incercati din nou."));
    if (!rtf.BeginDocument())
        return failed(QStringLiteral("Formularul nu a putut fi scris.\rVerificati ca folderul %1 poate fi scris si "
                                     "incercati din nou.\r%2")
                          .arg(QDir::toNativeSeparators(QFileInfo(rtf.RTFDest).path()), rtf.errorString()));
    const AdminSettings admin = AdminSettings::load();
    rtf.AddPair(QStringLiteral("[AN]"), QString::number(year));
    rtf.AddPair(QStringLiteral("[UAT]"), SettingsKeys::Comuna.read());
    rtf.AddPair(QStringLiteral("[CF]"), SettingsKeys::Cfe.read());
    rtf.AddPair(QStringLiteral("[JUDET]"), AdminSettings::Counties().value(admin.Judet));
    rtf.AddPair(QStringLiteral("[CS]"), countyCode(admin.Judet));
    for (int g = 0; g < StatisticalFigures::Groups; ++g)
        rtf.AddPair(QStringLiteral("[00%1]").arg(g + 1), QString::number(f.positions[size_t(g)]));
    for (int n = 1; n <= f.machines[0].size(); ++n)
        for (int g = 0; g < StatisticalFigures::Groups; ++g)
            rtf.AddPair(QStringLiteral("[C%1L%2]").arg(g + 1).arg(n), QString::number(f.machines[size_t(g)][n - 1]));
    for (int k = 1; k <= kBuildings; ++k)
        for (int g = 0; g < StatisticalFigures::Groups; ++g)
            rtf.AddPair(QStringLiteral("[C%1R%2]").arg(g + 1).arg(k), hundredths(f.buildings[size_t(g)][k - 1]));
    const bool written = rtf.AppendBody(1) && rtf.EndDocument();
    QFile::remove(copy);
    if (!written)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Formularul nu a putut fi scris.\rVerificati ca folderul %1 poate fi scris si incercati din "
                           "nou.\r%2")
                .arg(QDir::toNativeSeparators(QFileInfo(rtf.RTFDest).path()), rtf.errorString())));
    if (open)
        rtf.OpenResult();
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, Title,
                                                    QStringLiteral("Formularul statistic R.AGR. pe anul %1: %2")
                                                        .arg(year)
                                                        .arg(QDir::toNativeSeparators(rtf.RTFDest))),
                                   rtf.RTFDest);
}
