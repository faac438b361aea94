#include "documents/CertificateTypes.h"

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/TextFormat.h"
#include "documents/TRTFReplace.h"
#include "editor/ChapterLayout.h"
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct Box {
    const char* caption;
    const char* placeholder; // as the model writes it
    const char* chapter;     // the chapter layout whose title the paragraph takes; none: `title`
    const char* title;
};

// The boxes of the definition dialog and the paragraph each puts in a model.
const Box kBoxes[CertificateTypes::Boxes] = {
    {"Cap.1 - Compnenta gospodariei", "[Cap1]", nullptr,
     "Componenta gospodariei/exploatatiei agricole fara pesonalitate juridica"},
    {"Cap.2a) - Terenuri in proprietate", "[Cap2a]", "2a", nullptr},
    {"Cap.2b) - Identificarea pe parcele", "[Cap2b]", nullptr,
     "Identificarea pe parcele a terenurilor aflate in proprietate"},
    {"Cap.2c) - Identificarea padurilor", "[Cap2c]", "2c", nullptr},
    {"Cap.3 - Modul de utilizare a supraf.", "[Cap3]", "3", nullptr},
    {"Cap.4a) - Suprafata arabila", "[Cap4a]", "4a", nullptr},
    {"Cap.4b) - Suprafata cultivata in sere", "[Cap4b]", "4b", nullptr},
    {"Cap.4c) - Supraf.cu legume in gradini familiale", "[Cap4c]", "4c", nullptr},
    {"Cap.5a) - Numarul pomilor razleti din localitate", "[Cap5a]", "5a", nullptr},
    {"Cap.5b) - Suprafata plantatiilor pomicole", "[Cap5b]", "5b", nullptr},
    {"Cap.5c) - Alte plantatii pomicole", "[Cap5c]", "5c", nullptr},
    {"Cap.5d) - Vii, pepiniere viticole si hameisti", "[Cap5d]", "5d", nullptr},
    {"Cap.6 - Suprafete irigate in camp", "[Cap6]", "6", nullptr},
    {"Cap.7 - Animale domestice la inceputul sem.", "[Cap7]", "7", nullptr},
    {"Cap.8 - Evolutia ef.de animale la incep.sem.", "[Cap8]", "8", nullptr},
    {"Cap.9 - Utilaje, instalatii pentru agricultura", "[Cap9]", "9", nullptr},
    {"Cap.10a) - Aplicarea ingrasamintelor", "[Cap10a]", "10a", nullptr},
    {"Cap.10b) - Utilizarea ingrasamintelor chimice", "[Cap10b]", "10b", nullptr},
    {"Cap.11 - Constructii existente la inceput de an", "[Cap11]", "11", nullptr},
    {"Cap.12 - Modificari situatie juridica teren", "[Cap12]", nullptr,
     "Modificari efectuate cu privire la situatia juridica a terenului"},
    {"Cap.13 - Mentiuni speciale", "[Cap13]", nullptr, "Mentiuni speciale"},
    {"Alte venituri anuale", "[Venit]", nullptr, "Venit anual"},
};

// A chapter's title without its "Cap. 2 a) - " number.
QString chapterTitle(const char* name) {
    const QString title = ChapterLayout::named(QString::fromLatin1(name))->title.value(0);
    const qsizetype dash = title.indexOf(QStringLiteral(" - "));
    return dash < 0 ? title : title.mid(dash + 3);
}

QString baseResource() {
    return QStringLiteral(":/templates/Adv.rtf");
}

} // namespace

const QStringList& CertificateTypes::boxCaptions() {
    static const QStringList captions = [] {
        QStringList list;
        for (const Box& b : kBoxes)
            list << QString::fromLatin1(b.caption);
        return list;
    }();
    return captions;
}

QString CertificateTypes::content(int box) {
    const Box& b = kBoxes[box - 1];
    const QString title = b.chapter ? chapterTitle(b.chapter) : QString::fromLatin1(b.title);
    return title + QStringLiteral(": ") + QString::fromLatin1(b.placeholder);
}

QString CertificateTypes::basePath() {
    return AppState::current().DataDir + QStringLiteral("/Adv.rtf");
}

QString CertificateTypes::modelPath(qint64 id) {
    return AppState::current().DataDir + QStringLiteral("/ModAdev%1.rtf").arg(id);
}

bool CertificateTypes::ensureBaseModel() {
    return QFileInfo::exists(basePath()) || ScratchFiles::ExtractResource(baseResource(), basePath());
}

QList<CertificateTypes::Type> CertificateTypes::all(Database& db) {
    QList<Type> list;
    Cursor c = db.query(QStringLiteral("SELECT IDADEV, TIPADEV, SERVESTE FROM ADEVERINTE ORDER BY TIPADEV"));
    while (c.next())
        list << Type{c.integer("IDADEV"), c.text("TIPADEV").trimmed(), c.text("SERVESTE").trimmed()};
    return list;
}

std::optional<CertificateTypes::Type> CertificateTypes::find(Database& db, const QString& name) {
    for (const Type& t : all(db))
        if (t.name == name)
            return t;
    return std::nullopt;
}

std::optional<UserMessage> CertificateTypes::check(Definition& d, const QStringList& existing) {
    d.name = TextFormat::CleanText(d.name).toUpper();
    if (d.name.isEmpty())
        return UserMessage::hint(QStringLiteral("TipAdev"), QStringLiteral("Nu ati scris Denumirea Adeverintei!"));
    if (existing.contains(d.name))
        return UserMessage::hint(QStringLiteral("TipAdev"), QStringLiteral("Acesta Denumire exista deja!"));
    d.purpose = TextFormat::CleanText(d.purpose);
    if (d.purpose.isEmpty())
        return UserMessage::hint(QStringLiteral("Serveste"), QStringLiteral("Adeverinta asta nu serveste la nimic!"));
    return std::nullopt;
}

bool CertificateTypes::writeModel(const Definition& d, const QString& target, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!ensureBaseModel())
        return fail(QStringLiteral("Matrita %1 nu poate fi scrisa.").arg(basePath()));
    // Written beside the target and renamed into place, so a model is whole or absent.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    TRTFReplace rtf;
    rtf.RTFSursa = basePath();
    rtf.RTFDest = partial;
    if (!rtf.BeginDocument())
        return fail(rtf.errorString());
    const AdminSettings town = AdminSettings::load();
    rtf.AddPair(QStringLiteral("[JUDET]"), AdminSettings::Counties().value(town.Judet));
    rtf.AddPair(QStringLiteral("[TIPLOC]"), AdminSettings::LocalityTypes().value(town.TipLoc));
    rtf.AddPair(QStringLiteral("[LOCALITATEA]"), town.Comuna);
    const bool duty = d.duty >= 0.5;
    rtf.AddPair(QStringLiteral("[TAXAT]"), duty
                                               ? QStringLiteral("Incasat taxa de timbru ") +
                                                     TextFormat::FormatFloat(QString(), d.duty) + QStringLiteral(" lei")
                                               : QStringLiteral(" "));
    rtf.AddPair(QStringLiteral("[CHITANTA]"),
                duty ? QStringLiteral("cu chitanta nr. [CHITNR] / [CHITDATA]") : QStringLiteral(" "));
    for (int box = 1; box <= Boxes; ++box)
        if (d.boxes.contains(box))
            rtf.AddPair(QStringLiteral("[CONTINUT]"), content(box));
    if (!rtf.AppendBody(1) || !rtf.EndDocument()) {
        QFile::remove(partial);
        return fail(rtf.errorString());
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fail(QStringLiteral("Fisierul %1 nu poate fi inlocuit.").arg(target));
    }
    return true;
}

CommandOutcome CertificateTypes::define(Database& db, const Definition& d) {
    const QString title = QStringLiteral("Definire Adeverinta Noua");
    const qint64 id = Settings::NextId(Counters::IdAdev);
    const QString model = modelPath(id);
    QString error;
    if (!writeModel(d, model, &error))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Modelul adeverintei nu poate fi scris: %1\rVerificati ca directorul datelor poate fi "
                           "scris si incercati din nou.")
                .arg(error)));
    try {
        db.insert(QStringLiteral("ADEVERINTE"), {{QStringLiteral("IDADEV"), id},
                                                 {QStringLiteral("TIPADEV"), d.name},
                                                 {QStringLiteral("SERVESTE"), d.purpose}});
    } catch (...) {
        QFile::remove(model); // a model without its type would never be listed
        throw;
    }
    CommandOutcome o =
        CommandOutcome::success(UserMessage{QString(), QStringLiteral("Puteti aranja putin modelul de aici!"), 4,
                                            MessageKind::Warning, QStringLiteral("Button3")},
                                model);
    return o;
}

CommandOutcome CertificateTypes::remove(Database& db, const QString& name, const Ask& ask) {
    const QString title = QStringLiteral("Stergere Adeverinta");
    if (!askUser(ask, UserMessage::box(MessageKind::Confirmation, title,
                                       QStringLiteral("Doriti sa stergeti adeverinta %1 ?").arg(name), 1 | 2)))
        return CommandOutcome::declined();
    if (const auto type = find(db, name)) {
        const QString model = modelPath(type->id);
        if (QFileInfo::exists(model) && !QFile::remove(model))
            return CommandOutcome::failure(UserMessage::box(
                MessageKind::Error, title,
                QStringLiteral("Modelul %1 nu poate fi sters.\rDaca e deschis, va rog sa il inchideti si "
                               "reincercati!")
                    .arg(model)));
    }
    db.exec(QStringLiteral("DELETE FROM ADEVERINTE WHERE TIPADEV = ?"), {name});
    return CommandOutcome::success();
}

CommandOutcome CertificateTypes::resetBaseModel(const Ask& ask) {
    const QString title = QStringLiteral("Refacere Matrita initiala");
    if (!QFileInfo::exists(basePath()))
        return CommandOutcome::failure(
            UserMessage::box(MessageKind::Error, title, QStringLiteral("Matrita este deja cea originala!")));
    if (!askUser(ask, UserMessage::box(MessageKind::Warning, title,
                                       QStringLiteral("Doriti sa stergem matrita existenta?"), 1 | 2)))
        return CommandOutcome::declined();
    if (!QFile::remove(basePath()))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, title,
            QStringLiteral("Matrita nu poate fi inlocuita!\rDaca e deschisa, va rog sa o inchideti si reincercati!")));
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, title,
                                                    QStringLiteral("Matrita a fost inlocuita cu cea originala!")));
}

QString CertificateTypes::writeHelp() {
    const QString path = ScratchFiles::UniqueTempFile(QStringLiteral("HelpModel"), QStringLiteral(".rtf"));
    if (path.isEmpty() || !ScratchFiles::ExtractResource(QStringLiteral(":/templates/HelpMA.rtf"), path))
        return {};
    return path;
}
