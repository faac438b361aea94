// Writes the sample lists and document of docs/samples from the demo register: the register
// index of its first volume, the member list of its first household, its parcel list and the
// parcel and title list of the parcels window (the demo register has no parcels, so they are
// made up here), the register check after a few faults made by hand, and a certificate from the
// test template.
//
//   report_samples OUT_DIR RTF_TEMPLATE

#include "documents/TRTFReplace.h"
#include "households/DemoRegister.h"
#include "register/Navigation.h"
#include "reports/ParcelListReport.h"
#include "reports/RegisterCheckReport.h"
#include "reports/ReportRows.h"
#include "reports/ReportTitle.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream err(stderr);

bool save(TExportXLSModel& model, const QString& target) {
    if (!model.SaveAndOpen(false)) {
        err << target << ": " << model.errorString() << Qt::endl;
        return false;
    }
    QFile::remove(target);
    return QFile::rename(model.lastReport(), target);
}

bool open(TExportXLSModel& model, const QString& stem, const QString& work) {
    const QString path = work + '/' + stem + QStringLiteral(".xlsx");
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(":/templates/") + stem + QStringLiteral(".xlsx"), path) ||
        !model.OpenTemplate(path)) {
        err << stem << ": " << model.errorString() << Qt::endl;
        return false;
    }
    ReportTitle::Fill(model);
    return true;
}

QList<QVariantList> madeUpParcels() {
    const QStringList tarla{"Lunca", "Dealul Viei", "La Cruce", "Valea Seaca", "Intravilan", "Padurea Mica"};
    const QStringList categ{"Arabil", "Vii", "Pasuni", "Livezi", "Curti constructii", "Faneata"};
    QList<QVariantList> rows;
    for (int i = 0; i < 6; ++i) {
        const bool inside = i == 4;
        rows << QVariantList{i + 1,
                             tarla[i],
                             QString::number(10 + i * 7),
                             QStringLiteral("%1/%2").arg(120 + i * 13).arg(i + 1),
                             i % 2 ? QString() : QStringLiteral("%1").arg(40512 + i * 211),
                             categ[i],
                             QStringLiteral("B%1").arg(3 + i),
                             i < 3 ? QStringLiteral("Titlu de proprietate")
                                   : QStringLiteral("Contract vanzare-cumparare"),
                             QStringLiteral("%1").arg(1843 + i * 29),
                             QDate(1996 + i, 3 + i, 10 + i),
                             inside ? 1250 : 0,
                             inside ? 0 : 2300 + i * 1750,
                             QStringLiteral("Drum de exploatare"),
                             QStringLiteral("Popescu Ion"),
                             i % 2 ? QStringLiteral("Canal") : QStringLiteral("Ionescu Maria"),
                             QStringLiteral("Vasilescu Gh.")};
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto town = SampleRegister::startDemoTown(argc, argv, 3, "usage: report_samples OUT_DIR RTF_TEMPLATE");
    if (!town)
        return 2;
    const QString& out = town->out;
    const QTemporaryDir& tmp = town->tmp;
    Database& db = *town->db;

    const QString localit = Navigation::localities(db).value(0);
    const qint64 tipra = Navigation::registerTypes(db, localit).value(0);
    const qint64 volum = Navigation::volumes(db, localit, tipra).value(0);
    const QList<PositionRow> positions = Navigation::positions(db, VolumeKey{localit, tipra, volum});

    // Register index of the volume, in position order.
    TExportXLSModel model;
    if (!open(model, QStringLiteral("ModelOpis"), tmp.path()))
        return 1;
    model.ReplaceCellText(QStringLiteral("#LOCALIT"), localit);
    model.ReplaceCellText(QStringLiteral("#TIP"), QString::number(tipra));
    model.ReplaceCellText(QStringLiteral("#VOLUM"), QString::number(volum));
    QList<QVariantList> index;
    for (const PositionRow& p : positions)
        index << QVariantList{p.poz, p.numeAf, p.rol, p.adresaAf};
    ListReportRows indexRows({"POZ", "NUMEAF", "ROL", "ADRESAAF"}, index);
    model.FillRowsFromDataset(indexRows);
    if (!save(model, out + QStringLiteral("/Opis.xlsx")))
        return 1;

    // Members of the first household with more than two people.
    const PositionRow* household = &positions.first();
    for (const PositionRow& p : positions)
        if (Navigation::memberLines(db, p.idid, 2010).size() > 2) {
            household = &p;
            break;
        }
    Cursor c = db.query(QStringLiteral("SELECT RAND, NUME, INIT, PRENUME, CNP, CODSEX, DENUM, COD, DATAN, DECEDAT "
                                       "FROM CAP1 WHERE IDID = ? AND ANUL = 2010 ORDER BY RAND"),
                        {household->idid});
    QList<QVariantList> members;
    while (c.next())
        members << QVariantList{
            c.integer("RAND"), c.text("NUME") + ' ' + c.text("INIT") + QStringLiteral(". ") + c.text("PRENUME"),
            c.text("CNP"),     c.text("CODSEX"),
            c.text("DENUM"),   c.text("COD"),
            c.date("DATAN"),   c.text("DECEDAT")};
    const QString position = QString::number(household->poz);
    for (const QString& stem : {QStringLiteral("RapC1"), QStringLiteral("RapC2b")}) {
        if (!open(model, stem, tmp.path()))
            return 1;
        model.ReplaceCellText(QStringLiteral("#LOCALITATEA"), localit);
        model.ReplaceCellText(QStringLiteral("#TIPUL"), QString::number(tipra));
        model.ReplaceCellText(QStringLiteral("#VOLUMUL"), QString::number(volum));
        model.ReplaceCellText(QStringLiteral("#POZITIA"), position);
        if (stem == QLatin1String("RapC1")) {
            ListReportRows rows({"RAND", "NUMEAF", "CNP", "CODSEX", "DENUM", "COD", "DATANAF", "DECEDAT"}, members);
            model.FillRowsFromDataset(rows);
        } else {
            ListReportRows rows({"RAND", "TARLA", "NRTARLA", "NRPARC", "NRCAD", "CATEGTXT", "BLOCF", "ACT", "NRACT",
                                 "DATAELIBT", "SUPIN", "SUPEX", "VECN", "VECS", "VECE", "VECV"},
                                madeUpParcels());
            model.FillRowsFromDataset(rows);
        }
        if (!save(model, out + '/' + stem + QStringLiteral(".xlsx")))
            return 1;
    }

    // The parcel and title list of the parcels window, over the same made-up parcels.
    QList<ParcelListRow> shown;
    for (const QVariantList& p : madeUpParcels()) {
        ParcelListRow r;
        r.nrcrt = shown.size() + 1;
        r.localit = localit;
        r.tipra = tipra;
        r.volum = volum;
        r.poz = household->poz;
        r.rol = household->rol;
        r.nume1 = household->numeAf;
        r.tarla = p[1].toString();
        r.nrtarla = p[2].toString();
        r.nrparc = p[3].toString();
        r.nrcad = p[4].toString();
        r.categs = p[5].toString();
        r.blocf = p[6].toString();
        r.actdata = p[7].toString() + QStringLiteral(" / ") + p[9].toDate().toString(QStringLiteral("dd.MM.yyyy"));
        r.actnr = p[8].toString();
        r.supin = p[10].toLongLong();
        r.supex = p[11].toLongLong();
        r.vecn = p[12].toString();
        r.vecs = p[13].toString();
        r.vece = p[14].toString();
        r.vecv = p[15].toString();
        r.arendat = shown.size() == 2 ? QStringLiteral("Georgescu Vasile") : QString();
        shown << r;
    }
    const CommandOutcome parcelList = ParcelListReport::write(shown, false);
    if (!parcelList.done) {
        err << parcelList.message.text << Qt::endl;
        return 1;
    }
    QFile::remove(out + QStringLiteral("/ListaParcele.xlsx"));
    if (!QFile::rename(parcelList.file, out + QStringLiteral("/ListaParcele.xlsx")))
        return 1;

    // The register check of 2010 after a few faults a clerk could leave: a stock group typed
    // unbalanced, chapter 3 not following chapter 2a, two living heads and a mistyped personal code.
    {
        const qint64 first = positions.at(0).idid, second = positions.at(1).idid, third = positions.at(2).idid;
        SampleRegister::makeCheckFaults(db, first, second, third);
        db.exec(QStringLiteral("UPDATE CAP1 SET CNP = SUBSTR(CNP, 1, 12) || ((SUBSTR(CNP, 13, 1) + 1) % 10) "
                               "WHERE IDID = ? AND ANUL = 2010 AND RAND = 1"),
                {household->idid});
        const QList<CheckFinding> findings = RegisterCheck::run(db, 2010, {});
        const QString target = out + QStringLiteral("/Verificare.xlsx");
        const CommandOutcome checked =
            RegisterCheckReport::write(findings, RegisterCheck::heading(2010, {}), target, false);
        if (!checked.done) {
            err << checked.message.text << Qt::endl;
            return 1;
        }
    }

    // A certificate for the same household, from the test template.
    TRTFReplace rtf;
    rtf.RTFSursa = QString::fromLocal8Bit(argv[2]);
    rtf.RTFDest = out + QStringLiteral("/Adeverinta.rtf");
    if (!rtf.BeginDocument()) {
        err << rtf.errorString() << Qt::endl;
        return 1;
    }
    rtf.AddPair("[NR]", "125");
    rtf.AddPair("[DATA]", "12.03.2012");
    rtf.AddPair("[NUME]", household->numeAf);
    rtf.AddPair("[LOCALITATE]", localit);
    rtf.AddPair("[COMUNA]", SampleRegister::Commune);
    rtf.AddPair("[VOL]", QString::number(volum));
    rtf.AddPair("[POZ]", position);
    for (const QVariantList& m : members)
        rtf.AddPair("[MEMBRU]", m[1].toString() + QStringLiteral(" (") + m[4].toString() + ')');
    rtf.AddPair("[PRIMAR]", QString::fromUtf8("\u0218tef\u0103nescu Ion"));
    rtf.AddPair("[SECRETAR]", QString::fromUtf8("Pop Mari\u021Ba"));
    if (!rtf.AppendBody(1) || !rtf.EndDocument()) {
        err << rtf.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}
