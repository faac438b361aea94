// Writes the sample population lists, street registers and accounting reports of docs/samples
// from the demo register, with houses and farm buildings added (the demo households have none).
//
//   population_samples OUT_DIR

#include "reports/AccountingReport.h"
#include "reports/FamilySizes.h"
#include "reports/PersonsByAge.h"
#include "reports/PopulationRegister.h"
#include "reports/StreetRegister.h"
#include "store/Database.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const auto town = SampleRegister::startDemoTown(argc, argv, 2, "usage: population_samples OUT_DIR");
    if (!town)
        return 2;
    const QString& out = town->out;
    Database& db = *town->db;
    const int year = 2012;
    db.exec(QStringLiteral("UPDATE CAP11 SET S1 = 6500 + (IDID % 40) * 100, S2 = IDID % 5 + 1, S3 = 1950 + IDID % 60, "
                           "S13 = 2400, S15 = 1200 + (IDID % 7) * 100, S18 = 1850 WHERE ANUL = ? AND IDID % 3 <> 1"),
            {year});
    db.exec(QStringLiteral("UPDATE CAP11 SET S4 = 4200, S5 = 4, S6 = 1935 WHERE ANUL = ? AND IDID % 7 = 0"), {year});

    const auto wrote = [&](const CommandOutcome& o) {
        if (!o.done)
            err << o.message.text << Qt::endl;
        return o.done;
    };
    PopulationChoices everyone;
    everyone.to = QDate(2012, 12, 31);
    using V = AccountingReport::Variant;
    const bool ok =
        wrote(PopulationRegister::WritePopulationList(db, year, everyone,
                                                      out + QStringLiteral("/EvidentaPopulatiei.xlsx"), false)) &&
        wrote(PersonsByAge::WriteAgeList(db, year, QDate(1994, 1, 1), QDate(2012, 12, 31),
                                         out + QStringLiteral("/PersoaneDupaVarsta.xlsx"), false)) &&
        wrote(FamilySizes::WriteFamilySizes(db, year, out + QStringLiteral("/NumarMembri.xlsx"), false)) &&
        wrote(StreetRegister::WriteStreets(db, StreetRegister::Kind::ByHousehold,
                                           out + QStringLiteral("/NomenclatorGospodarii.xlsx"), false)) &&
        wrote(StreetRegister::WriteStreets(db, StreetRegister::Kind::ByStreet,
                                           out + QStringLiteral("/NomenclatorStrazi.xlsx"), false)) &&
        wrote(AccountingReport::WriteAccountingReport(db, V::Cumulated, year,
                                                      out + QStringLiteral("/ContabilitateCumulat.xlsx"), false)) &&
        wrote(AccountingReport::WriteAccountingReport(db, V::Land, year,
                                                      out + QStringLiteral("/ContabilitateTerenuri.xlsx"), false)) &&
        wrote(AccountingReport::WriteAccountingReport(db, V::Buildings, year,
                                                      out + QStringLiteral("/ContabilitateConstructii.xlsx"), false));
    return ok ? 0 : 1;
}
