#include "documents/CertificateIssue.h"

#include "app/ActionLog.h"
#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/TextFormat.h"
#include "documents/IssuedCertificates.h"
#include "documents/TRTFReplace.h"
#include "households/MemberRow.h"
#include "households/Members.h"
#include "register/Navigation.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// A holder's name as part of a file name: what a file system refuses becomes a blank.
QString fileNamePart(const QString& name) {
    QString t = name;
    for (QChar& c : t)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    t = TextFormat::CleanText(t);
    while (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    return t.left(80).trimmed();
}

QString memberItem(const MemberRow& m) {
    const QString init = m.init.trimmed();
    return TextFormat::CleanText(m.nume.trimmed() + (init.isEmpty() ? QString() : QStringLiteral(" %1.").arg(init)) +
                                 QLatin1Char(' ') + m.prenume.trimmed());
}

} // namespace

QStringList CertificateIssue::holders(Database& db, qint64 idid, int year) {
    QStringList list;
    for (const MemberRow& m : Members::rows(db, idid, year))
        list << memberItem(m);
    return list;
}

QStringList CertificateIssue::capacities(Database& db) {
    QStringList list;
    Cursor c = db.query(
        QStringLiteral("SELECT DISTINCT DENUM FROM CAP1 WHERE TRIM(COALESCE(DENUM, '')) <> '' ORDER BY DENUM"));
    while (c.next())
        list << c.text("DENUM").trimmed();
    list.removeDuplicates();
    return list;
}

std::optional<UserMessage> CertificateIssue::check(CertificateRequest& r) {
    if (r.type.trimmed().isEmpty())
        return UserMessage::hint(QStringLiteral("TipAdev"), QStringLiteral("Alegeti mai intai un Tip de Adeverinta!"));
    r.holder = TextFormat::CleanText(r.holder);
    r.holder2 = TextFormat::CleanText(r.holder2);
    if (r.holder2.isEmpty())
        r.capacity.clear();
    if (r.holder.isEmpty())
        return UserMessage::hint(QStringLiteral("Titular"), QStringLiteral("Lipseste Titularul Adeverintei!"));
    if (r.holder == r.holder2)
        return UserMessage::hint(QStringLiteral("Titular2"), QStringLiteral("Individul asta apare si la Titular!"));
    r.purpose = TextFormat::CleanText(r.purpose);
    if (r.purpose.isEmpty())
        return UserMessage::hint(QStringLiteral("Serveste"), QStringLiteral("Adeverinta asta nu serveste la nimic!"));
    r.draftedBy = TextFormat::CleanText(r.draftedBy);
    if (r.draftedBy.isEmpty())
        return UserMessage::hint(QStringLiteral("Intocmit"), QStringLiteral("Cum va cheama?"));
    return std::nullopt;
}

Placeholders CertificateIssue::placeholders(Database& db, const CertificateRequest& r,
                                            const std::function<void()>& progress) {
    Placeholders p;
    const auto add = [&](const char* key, const QString& value) { p << Placeholder{QString::fromLatin1(key), value}; };
    const AdminSettings town = AdminSettings::load();
    const int kind = town.TipLoc >= 0 && town.TipLoc <= 2 ? town.TipLoc : 0;
    const std::optional<PositionRow> pos = r.idid > 0 ? Navigation::position(db, r.idid) : std::nullopt;

    add("[CHITNR]", r.receipt > 0 ? QString::number(r.receipt) : QStringLiteral("____________"));
    add("[CHITDATA]", dateText(r.receiptDate));
    add("[NR]", QString::number(r.number));
    add("[DATAADEV]", dateText(r.date));
    add("[JUDET]", AdminSettings::Counties().value(town.Judet));
    add("[LOCALITATEA]", town.Comuna);
    add("[ROL]", pos ? pos->rol : QStringLiteral(" ____"));
    static const char* const articled[] = {"comunei", "orasului", "municipiului"};
    add("[LOCART]", QString::fromLatin1(articled[kind]));
    const QString mentions = TextFormat::MemoAsText(r.otherMentions);
    add("[ALTEMENTIUNI]", mentions.isEmpty() ? QStringLiteral(" ") : mentions);
    add("[SERVESTE]", r.purpose);
    add("[INTOCMIT]", r.draftedBy);
    add("[PRIMAR]", town.Primar);
    add("[SECRETAR]", town.Secretar);
    QString address;
    if (pos) {
        const qint64 tipra = pos->volume.tipra;
        const QString own = pos->adresaAf.trimmed();
        if (tipra == 1 || tipra == 3) {
            static const char* const places[] = {"satul ", "orasul ", "municipiul "};
            const QString locality = pos->volume.localit.trimmed();
            QStringList parts;
            if (!locality.isEmpty())
                parts << QString::fromLatin1(places[kind]) + locality;
            if (!own.isEmpty())
                parts << own;
            address = parts.join(QStringLiteral(", "));
        } else {
            address = own;
        }
    }
    add("[ADRESA]", address.isEmpty() ? QStringLiteral(" ") : address);
    add("[POZ]", pos ? QString::number(pos->poz) : QString());
    add("[TIP]", pos ? QString::number(pos->volume.tipra) : QString());
    add("[VOL]", pos ? QString::number(pos->volume.volum) : QString());
    add("[SAT]", pos ? pos->volume.localit : QString());
    add("[ANUL]", QString::number(r.year));
    add("[NUMECAP]", r.holder);

    const QList<MemberRow> members = r.idid > 0 ? Members::rows(db, r.idid, r.year) : QList<MemberRow>();
    if (progress)
        progress();
    add("[NRPERS]", QStringLiteral("%1 (%2)").arg(members.size()).arg(TextFormat::NumberToWords(members.size())));
    // A listed person is the member with the same place among the members read.
    const auto codeOf = [&](const QString& name) -> std::optional<QString> {
        const qsizetype i = r.holders.indexOf(name);
        if (i < 0 || i >= members.size())
            return std::nullopt;
        return members.at(i).cnp.trimmed();
    };
    const std::optional<QString> holderCode = codeOf(r.holder);
    if (holderCode)
        add("[CNP]", *holderCode);
    add("[TITULAR]",
        r.holder + (holderCode && !holderCode->isEmpty() ? QStringLiteral(" CNP ") + *holderCode : QString()));
    if (!r.holder2.isEmpty())
        add("[TITULAR2FARACNP]", r.holder2);
    QString second = QStringLiteral(" ");
    if (!r.holder2.isEmpty()) {
        second = QStringLiteral(" si ") + r.holder2;
        if (const std::optional<QString> code = codeOf(r.holder2)) {
            if (!code->isEmpty())
                second += QStringLiteral(" CNP ") + *code;
            const QString capacity = TextFormat::CleanText(r.capacity);
            if (!capacity.isEmpty())
                second += QStringLiteral(" in calitate de ") + capacity;
        }
    }
    add("[TITULAR2]", second);
    add("[CAP1]", CertificateTexts::members(members));
    p << CertificateTexts::chapters(db, r.idid, r.year, r.rates, r.date, progress);
    return p;
}

QString CertificateIssue::keptFolder(int year) {
    return AppState::current().DataDir + QStringLiteral("/Adeverinte/%1").arg(year);
}

QString CertificateIssue::keptPath(int year, qint64 number, const QString& holder) {
    const QString stem = keptFolder(year) + QStringLiteral("/Adeverinta %1 - %2").arg(number).arg(fileNamePart(holder));
    QString path = stem + QStringLiteral(".rtf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" (%1).rtf").arg(n);
    return path;
}

CommandOutcome CertificateIssue::issue(Database& db, const CertificateRequest& r,
                                       const std::function<void(int, int)>& progress) {
    const QString title = QStringLiteral("Listare Adeverinta");
    if (!QFileInfo::exists(r.model))
        return CommandOutcome::failure(
            UserMessage::box(MessageKind::Error, title,
                             QStringLiteral("Modelul %1 nu exista!\rStergeti Adeverinta si creati-o din nou!")
                                 .arg(QDir::toNativeSeparators(r.model))));
    const QString failedLine = QStringLiteral("Eroare la eliberare Adeverinta %1.").arg(r.holder);
    const auto failed = [&](const QString& why) {
        ActionLog::WriteLog(db, failedLine);
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Adeverinta nu a putut fi scrisa: %1\rVerificati ca directorul datelor poate fi scris si "
                           "incercati din nou.")
                .arg(why)));
    };
    const QString folder = keptFolder(r.year);
    if (!QDir().mkpath(folder))
        return failed(QDir::toNativeSeparators(folder));

    // Written under a name of its own and renamed to a free name when whole, so a kept
    // certificate is never half written and never replaced.
    const QString partial = folder + QStringLiteral("/.Adeverinta %1.part").arg(r.number);
    QFile::remove(partial);
    TRTFReplace rtf;
    rtf.RTFSursa = r.model;
    rtf.RTFDest = partial;
    if (!rtf.BeginDocument())
        return failed(rtf.errorString());
    int done = 0;
    const int total = 20;
    Placeholders pairs;
    try {
        pairs = placeholders(db, r, [&] {
            if (progress)
                progress(++done, total);
        });
    } catch (...) {
        QFile::remove(partial);
        ActionLog::WriteLog(db, failedLine);
        throw;
    }
    for (const Placeholder& p : pairs)
        rtf.AddPair(p.key, p.value);
    if (!rtf.AppendBody(1) || !rtf.EndDocument()) {
        QFile::remove(partial);
        return failed(rtf.errorString());
    }
    QString kept = keptPath(r.year, r.number, r.holder);
    if (!QFile::rename(partial, kept)) {
        QFile::remove(partial);
        return failed(QDir::toNativeSeparators(kept));
    }
    IssuedCertificates::Entry entry{r.number, r.date, r.type, r.holder, QString(), kept};
    if (const std::optional<PositionRow> pos = r.idid > 0 ? Navigation::position(db, r.idid) : std::nullopt)
        entry.position = QStringLiteral("%1 tip %2 vol. %3 poz. %4")
                             .arg(pos->volume.localit)
                             .arg(pos->volume.tipra)
                             .arg(pos->volume.volum)
                             .arg(pos->poz);
    const bool listed = IssuedCertificates::record(folder, entry);
    ActionLog::WriteLog(db, QStringLiteral("Eliberare Adeverinta %1.").arg(r.holder));
    QString said = QStringLiteral("Adeverinta nr. %1: %2").arg(r.number).arg(QDir::toNativeSeparators(kept));
    if (!listed)
        said += QStringLiteral("\rLista adeverintelor eliberate din %1 nu a putut fi completata; adeverinta apare in "
                               "ea dupa numele fisierului.")
                    .arg(QDir::toNativeSeparators(folder));
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, title, said), kept);
}

QString CertificateIssue::workingCopy(const QString& kept) {
    const QString copy = ScratchFiles::UniqueTempFile(QStringLiteral("Adev"), QStringLiteral(".rtf"));
    return !copy.isEmpty() && QFile::copy(kept, copy) ? copy : kept;
}

qint64 CertificateIssue::takeNumber() {
    return Settings::NextId(Counters::NrAdev);
}

void CertificateIssue::closed(bool issued, qint64 number, const QString& draftedBy) {
    SettingsKeys::RAIntocmit.write(TextFormat::CleanText(draftedBy));
    if (issued)
        Settings::SetId(Counters::NrAdev, number + 1);
}
