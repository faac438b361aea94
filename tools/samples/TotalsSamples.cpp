// Writes the sample totals per chapter and statistical form R.AGR. of docs/samples from the demo
// register, with a few machines and farm buildings added (the demo households have none).
//
//   totals_samples OUT_DIR

#include "app/AdminSettings.h"
#include "documents/StatisticalForm.h"
#include "households/DemoRegister.h"
#include "reports/TotalsReport.h"
#include "store/Database.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const auto town = SampleRegister::startDemoTown(argc, argv, 2, "usage: totals_samples OUT_DIR");
    if (!town)
        return 2;
    const QString& out = town->out;
    Database& db = *town->db;
    AdminSettings admin = AdminSettings::load();
    admin.CFE = QStringLiteral("4540543");
    admin.save();
    const int year = 2012;
    db.exec(QStringLiteral("UPDATE CAP9 SET N1 = 1, N8 = IDID % 2, N44 = 1, N46 = 1 WHERE ANUL = ? AND IDID % 5 = 0"),
            {year});
    db.exec(QStringLiteral("UPDATE CAP11 SET S1 = 6500 + (IDID % 40) * 100, S2 = IDID % 5 + 1, S3 = 1970 + IDID % 40, "
                           "S13 = 2400, S16 = 1850 WHERE ANUL = ? AND IDID % 3 = 0"),
            {year});

    const CommandOutcome totals =
        TotalsReport::ComputeTotals(db, year, {}, out + QStringLiteral("/Totaluri.xlsx"), false);
    if (!totals.done) {
        err << totals.message.text << Qt::endl;
        return 1;
    }
    const CommandOutcome form =
        StatisticalForm::WriteStatisticalForm(db, year, out + QStringLiteral("/RAGR.rtf"), false);
    if (!form.done) {
        err << form.message.text << Qt::endl;
        return 1;
    }
    return 0;
}
