// Writes the sample list by conditions, repertory, PAID list and register of property documents
// of docs/samples from the demo register, with a few houses added (the demo households have none)
// and some of them in blocks of flats.
//
//   list_samples OUT_DIR

#include "reports/ConditionList.h"
#include "reports/PaidList.h"
#include "reports/PropertyDocuments.h"
#include "reports/Repertory.h"
#include "store/Database.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const auto town = SampleRegister::startDemoTown(argc, argv, 2, "usage: list_samples OUT_DIR");
    if (!town)
        return 2;
    const QString& out = town->out;
    Database& db = *town->db;
    const int year = 2012;
    db.exec(QStringLiteral("UPDATE CAP11 SET S1 = 6500 + (IDID % 40) * 100, S2 = IDID % 5 + 1, S3 = 1970 + IDID % 40, "
                           "S7 = CASE WHEN IDID % 2 = 0 THEN 4550 ELSE 0 END, S8 = 4 "
                           "WHERE ANUL = ? AND IDID % 3 = 0"),
            {year});
    db.exec(QStringLiteral("UPDATE IDENTIFICARE SET BLOC1 = 'A' || CAST(IDID % 4 AS TEXT), APART1 = CAST(IDID % 30 AS "
                           "TEXT) WHERE IDID % 7 = 0"));

    ConditionListChoices choices;
    for (const QString& text :
         {QStringLiteral("2A:1:1:1:0"), QStringLiteral("7:1:1:1:0"), QStringLiteral("11:1:1:70:0")}) {
        QString error;
        const std::optional<ListCondition> c = ConditionList::parse(text, error);
        if (!c) {
            err << error << Qt::endl;
            return 1;
        }
        choices.conditions << *c;
    }
    choices.all = false;
    const QList<CommandOutcome> written = {
        ConditionList::WriteList(db, year, choices, out + QStringLiteral("/ListaConditii.xlsx"), false),
        Repertory::MakeRepertory(db, out + QStringLiteral("/Repertoar.xlsx"), false),
        PaidList::WritePaidList(db, year, out + QStringLiteral("/Paid.xlsx"), false),
        PropertyDocuments::WritePropertyDocuments(db, year, out + QStringLiteral("/BordTit.xlsx"), false),
    };
    for (const CommandOutcome& o : written) {
        if (!o.done) {
            err << o.message.text << Qt::endl;
            return 1;
        }
    }
    return 0;
}
