// Writes a sample certificate from the demo register: a household with parcels and animals, on a
// type with every chapter box ticked, issued as the certificate window issues it.
//
//   certificate_sample OUT.rtf

#include "app/AdminSettings.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
#include "households/DemoRegister.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// The household with the most parcels among those that keep cattle, in 2012.
qint64 richHousehold(Database& db) {
    return db
        .scalar(QStringLiteral("SELECT b.IDID FROM CAP2B b JOIN CAP7 a ON a.IDID = b.IDID AND a.ANUL = b.ANUL "
                               "WHERE b.ANUL = 2012 AND a.SEMI1 > 0 GROUP BY b.IDID ORDER BY COUNT(*) DESC, b.IDID "
                               "LIMIT 1"))
        .toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "certificate_sample OUT.rtf" << Qt::endl;
        return 2;
    }
    QTemporaryDir tmp;
    std::unique_ptr<Database> db;
    SampleRegister::openDemo(tmp, db, 60, DemoRegister::Options{}.positionsPerVolume);
    DemoRegister::fillTownHall();
    AdminSettings town = AdminSettings::load();
    town.Primar = QString::fromUtf8("\u015Etef\u0103nescu Ion");
    town.Secretar = QString::fromUtf8("Pop Mari\u0163a");
    town.save();
    IncomeRates rates;
    rates.ti = {1200, 900, 2500, 2000, 300};
    rates.te = {1000, 700, 2200, 1800, 250};
    rates.animal = {800, 600, 120, 300, 15, 200};
    rates.hcl = QStringLiteral("HCL NR. 12/2012");
    rates.save();

    const CommandOutcome defined = CertificateTypes::define(
        *db, {QStringLiteral("ADEVERINTA COMPLETA"), QStringLiteral("APIA"), 2, {1,  2,  3,  4,  5,  6,  7,  8,
                                                                                 9,  10, 11, 12, 13, 14, 15, 16,
                                                                                 17, 18, 19, 20, 21, 22}});
    if (!defined.done) {
        err << defined.message.text << Qt::endl;
        return 1;
    }
    CertificateRequest r;
    r.idid = richHousehold(*db);
    r.year = 2012;
    r.type = QStringLiteral("ADEVERINTA COMPLETA");
    r.model = defined.file;
    r.number = 125;
    r.date = QDate(2012, 3, 12);
    r.receipt = 3412;
    r.receiptDate = QDate(2012, 3, 12);
    r.holders = CertificateIssue::holders(*db, r.idid, r.year);
    r.holder = r.holders.value(0);
    r.holder2 = r.holders.value(1);
    r.capacity = QStringLiteral("sotie");
    r.otherMentions = {QStringLiteral("Datele sunt cele inscrise in registru la data eliberarii.")};
    r.purpose = QStringLiteral("APIA");
    r.draftedBy = QString::fromUtf8("Ioana Mure\u015fan");
    r.rates = rates;
    if (const auto refused = CertificateIssue::check(r)) {
        err << refused->text << Qt::endl;
        return 1;
    }
    const CommandOutcome issued = CertificateIssue::issue(*db, r);
    if (!issued.done) {
        err << issued.message.text << Qt::endl;
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QFile::remove(out);
    if (!QFile::copy(issued.file, out)) {
        err << "cannot write " << out << Qt::endl;
        return 1;
    }
    return 0;
}
