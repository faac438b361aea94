#include "app/commands/CertificateCommand.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "app/ScratchFiles.h"
#include "app/SettingsKeys.h"
#include "app/TextFormat.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
#include "register/Navigation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kTitle = QStringLiteral("Listare Adeverinta");

CommandOutcome wrong(const QString& text) {
    return CommandOutcome::badChoices(UserMessage::box(MessageKind::Error, kTitle, text));
}

// The one-off model of the ticked boxes, in a scratch file removed when the certificate is written.
struct OneOffModel {
    QString path;
    ~OneOffModel() {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

bool copyWhole(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.commit();
}

} // namespace

CommandOutcome CertificateCommand::issue(const CommandRequest& request, const CommandProgress& progress) {
    Database& db = *request.db;
    bool typeOk = false;
    bool volumeOk = false;
    bool positionOk = false;
    const VolumeKey volume{request.option(QStringLiteral("localitate")).trimmed().toUpper(),
                           request.option(QStringLiteral("tip")).toLongLong(&typeOk),
                           request.option(QStringLiteral("volum")).toLongLong(&volumeOk)};
    const qint64 poz = request.option(QStringLiteral("pozitie")).toLongLong(&positionOk);
    if (!typeOk || !volumeOk || !positionOk)
        return wrong(QStringLiteral("--tip, --volum si --pozitie cer numere."));
    const QString kind = TextFormat::CleanText(request.option(QStringLiteral("kind"))).toUpper();
    const QString boxes = request.option(QStringLiteral("boxes")).trimmed();
    if (kind.isEmpty() == boxes.isEmpty())
        return wrong(QStringLiteral("Indicati fie tipul adeverintei cu --kind \"TIP ADEVERINTA\", fie capitolele cu "
                                    "--boxes 1,2,5,22."));
    const QDate date =
        QDate::fromString(request.option(QStringLiteral("date")).trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        return wrong(QStringLiteral("--date cere o data de forma zz.ll.aaaa (de exemplu 12.03.2012)."));
    const QString numberText = request.option(QStringLiteral("number")).trimmed();
    bool numberOk = true;
    const qint64 givenNumber = numberText.isEmpty() ? 0 : numberText.toLongLong(&numberOk);
    if (!numberOk || (!numberText.isEmpty() && givenNumber <= 0))
        return wrong(QStringLiteral("--number cere un numar mai mare ca 0."));

    std::optional<PositionRow> position;
    for (const PositionRow& p : Navigation::positions(db, volume))
        if (p.poz == poz)
            position = p;
    if (!position)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Pozitia %1 din volumul %2 al localitatii %3, tipul %4, nu exista.\rVerificati localitatea, "
                           "tipul, volumul si pozitia.")
                .arg(poz)
                .arg(volume.volum)
                .arg(volume.localit)
                .arg(volume.tipra)));

    CertificateRequest r;
    r.idid = position->idid;
    r.year = request.year;
    OneOffModel oneOff;
    if (!kind.isEmpty()) {
        const auto type = CertificateTypes::find(db, kind);
        if (!type) {
            QStringList names;
            for (const CertificateTypes::Type& t : CertificateTypes::all(db))
                names << t.name;
            return wrong(
                QStringLiteral("Tipul de adeverinta \"%1\" nu este definit. Tipuri definite: %2.")
                    .arg(kind, names.isEmpty() ? QStringLiteral("niciunul") : names.join(QStringLiteral(", "))));
        }
        r.type = type->name;
        r.model = CertificateTypes::modelPath(type->id);
        r.purpose = type->purpose;
    } else {
        CertificateTypes::Definition d;
        for (const QString& part : boxes.split(QLatin1Char(','))) {
            bool ok = false;
            const int box = part.trimmed().toInt(&ok);
            if (!ok || box < 1 || box > CertificateTypes::Boxes)
                return wrong(
                    QStringLiteral("--boxes cere numerele capitolelor, de la 1 la %1, despartite prin virgula.")
                        .arg(CertificateTypes::Boxes));
            d.boxes << box;
        }
        oneOff.path = ScratchFiles::UniqueTempFile(QStringLiteral("Adev"), QStringLiteral(".rtf"));
        QString error;
        if (oneOff.path.isEmpty() || !CertificateTypes::writeModel(d, oneOff.path, &error))
            return CommandOutcome::failure(UserMessage::box(
                MessageKind::Error, kTitle,
                QStringLiteral("Modelul adeverintei nu poate fi scris in directorul temporar: %1").arg(error)));
        r.type = QStringLiteral("Capitolele ") + boxes;
        r.model = oneOff.path;
    }
    if (request.options.contains(QStringLiteral("purpose")))
        r.purpose = request.option(QStringLiteral("purpose"));
    r.number = givenNumber > 0 ? givenNumber : CertificateIssue::takeNumber();
    r.date = date;
    r.receiptDate = date;
    r.holders = CertificateIssue::holders(db, r.idid, r.year);
    r.holder = request.option(QStringLiteral("holder"));
    r.draftedBy = request.option(QStringLiteral("intocmit"), SettingsKeys::RAIntocmit.read());
    if (TextFormat::CleanText(r.draftedBy).isEmpty())
        r.draftedBy = Platform::UserName();
    r.rates = IncomeRates::load();
    if (const auto refused = CertificateIssue::check(r))
        return wrong(refused->text);
    const QString target = QFileInfo(request.option(QStringLiteral("to"))).absoluteFilePath();
    const CommandOutcome issued = CertificateIssue::issue(db, r, [&](int done, int total) {
        if (progress)
            progress(QStringLiteral("Caut datele..."), done, total);
    });
    if (!issued.done)
        return issued;
    if (givenNumber <= 0)
        CertificateIssue::closed(true, r.number, r.draftedBy);
    if (!copyWhole(issued.file, target))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, kTitle,
            QStringLiteral("Adeverinta nr. %1 a fost pastrata in %2, dar nu poate fi copiata in %3.\rVerificati ca "
                           "fisierul poate fi scris si copiati-o de acolo.")
                .arg(r.number)
                .arg(QDir::toNativeSeparators(issued.file), QDir::toNativeSeparators(target))));
    if (request.open)
        Platform::ShellOpen(target);
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, kTitle,
                         QStringLiteral("Adeverinta nr. %1: %2 (pastrata in %3)")
                             .arg(r.number)
                             .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(issued.file))),
        target);
}
