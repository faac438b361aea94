#include "households/Pictures.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "households/ParcelRow.h"
#include "households/Parcels.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

const UserMessage kDetachQuestion =
    UserMessage::box(MessageKind::Confirmation, "Stergere poza", "Doriti sa stergeti poza atasata?", 1 | 2);

// A folder as the paths are compared: either separator, no trailing separator (case is ignored
// by the comparison).
QString folderKey(const QString& folder) {
    QString f = QDir::fromNativeSeparators(folder.trimmed());
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// Nothing of the register changes in read-only mode (the windows hide the buttons as well).
bool readOnly() {
    return AppState::current().ReadOnlyMode;
}

// Refuses a change in read-only work with the one refusal (shown by the caller's guard).
void requireRights() {
    MainRules::requireRights(QStringLiteral("Poze"));
}

void say(const Pictures::Tell& tell, const UserMessage& message) {
    if (tell)
        tell(message);
}

// A path is kept whole or not at all: one cut to the column's width would name another file.
std::optional<UserMessage> tooLong(const QString& path) {
    const int width = Schema::table(QStringLiteral("CAP2B")).column(QStringLiteral("FISIER"))->width;
    if (path.size() <= width)
        return std::nullopt;
    return UserMessage::box(MessageKind::Error, QStringLiteral("Alegere poza"),
                            QStringLiteral("Calea pozei are %1 de caractere, iar registrul pastreaza cel mult %2:\r%3"
                                           "\rMutati poza intr-un director cu o cale mai scurta si alegeti-o din nou.")
                                .arg(path.size())
                                .arg(width)
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace

Pictures::Place Pictures::locate(const QString& path) {
    const QFileInfo info(path.trimmed());
    if (!path.trimmed().isEmpty() && info.isFile())
        return Place::Found;
    return info.dir().exists() ? Place::FileMissing : Place::FolderMissing;
}

bool Pictures::attachParcel(Database& db, qint64 idid, int year, int rand, const QString& path, const Tell& tell) {
    requireRights();
    if (const auto refusal = tooLong(path)) {
        say(tell, *refusal);
        return false;
    }
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Alegere Poza Parcela Cap.2 b) " + Parcels::whereText(db, idid) + " Rand " +
                                QString::number(rand));
    db.update("CAP2B", {{"FISIER", path}}, "IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    tx.commit();
    return true;
}

bool Pictures::detachParcel(Database& db, qint64 idid, int year, int rand, const Ask& ask) {
    requireRights();
    if (!askUser(ask, kDetachQuestion))
        return false;
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Stergere Poza Parcela Cap.2 b) " + Parcels::whereText(db, idid) + " Rand " +
                                QString::number(rand));
    db.update("CAP2B", {{"FISIER", QString()}}, "IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    tx.commit();
    return true;
}

QString Pictures::cap11File(Database& db, qint64 idid, int year) {
    return db.scalar("SELECT FISIER FROM CAP11 WHERE IDID = ? AND ANUL = ?", {idid, year}).toString().trimmed();
}

bool Pictures::attachCap11(Database& db, qint64 idid, int year, const QString& path, const Tell& tell) {
    requireRights();
    if (const auto refusal = tooLong(path)) {
        say(tell, *refusal);
        return false;
    }
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Alegere Poza Parcela Cap.11 " + Parcels::whereText(db, idid));
    db.update("CAP11", {{"FISIER", path}}, "IDID = ? AND ANUL = ?", {idid, year});
    tx.commit();
    return true;
}

bool Pictures::detachCap11(Database& db, qint64 idid, int year, const Ask& ask) {
    requireRights();
    if (!askUser(ask, kDetachQuestion))
        return false;
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Stergere Poza Cap.11 " + Parcels::whereText(db, idid));
    db.update("CAP11", {{"FISIER", QString()}}, "IDID = ? AND ANUL = ?", {idid, year});
    tx.commit();
    return true;
}

int Pictures::repointFolder(Database& db, const QString& oldFolder, const QString& newFolder, const Tell& tell) {
    if (readOnly())
        return 0;
    // A folder matches only up to a separator, so "C:/Poze" does not take "C:/Poze2"; what lies
    // below the old folder keeps its place under the new one.
    QString prefix = folderKey(oldFolder);
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    QString target = folderKey(newFolder);
    if (target.endsWith(QLatin1Char('/')))
        target.chop(1);

    struct Change {
        qint64 idid;
        int rand;
        int year;
        QString path;
    };
    QList<Change> changes;
    // Collected first, then written: the rows are not changed under the open query.
    Cursor c = db.query("SELECT IDID, RAND, ANUL, FISIER FROM CAP2B WHERE TRIM(COALESCE(FISIER, '')) <> ''");
    while (c.next()) {
        const QString path = QDir::fromNativeSeparators(c.text("FISIER").trimmed());
        if (!path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        changes.append({c.integer("IDID"), static_cast<int>(c.integer("RAND")), static_cast<int>(c.integer("ANUL")),
                        target + QLatin1Char('/') + path.mid(prefix.size())});
    }
    // All or none: a path that would not fit stops the repair before anything is written.
    for (const Change& ch : std::as_const(changes)) {
        if (const auto refusal = tooLong(ch.path)) {
            say(tell, *refusal);
            return -1;
        }
    }
    Database::Transaction tx(db);
    for (const Change& ch : std::as_const(changes))
        db.update("CAP2B", {{"FISIER", ch.path}}, "IDID = ? AND RAND = ? AND ANUL = ?", {ch.idid, ch.rand, ch.year});
    tx.commit();
    return static_cast<int>(changes.size());
}

bool Pictures::viewParcel(Database& db, const ParcelRow& parcel, const Dialogs& d) {
    const QString path = parcel.fisier.trimmed();
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.path());
    const QString name = info.fileName();
    switch (locate(path)) {
    case Place::Found:
        d.open(path);
        return false;
    case Place::FileMissing:
        d.tell(UserMessage::box(MessageKind::Error, "Afisare Poza", "Fisierul " + name + " nu exista!"));
        return false;
    case Place::FolderMissing:
        break;
    }
    if (readOnly()) { // the path cannot be repaired: the folder is only named
        d.tell(UserMessage::box(MessageKind::Error, "Arata Poza", "Nu exista directorul " + folder + "!"));
        return false;
    }
    if (!askUser(d.ask, UserMessage::box(MessageKind::Error, "Arata Poza",
                                         "Nu exista directorul " + folder + "!\rMi-l aratati dumneavoastra?", 1 | 2)))
        return false;
    const QString chosen = d.pickFile(name);
    if (chosen.isEmpty())
        return false;
    const QFileInfo chosenInfo(chosen);
    if (chosenInfo.fileName().toUpper() != name.toUpper()) {
        d.tell(
            UserMessage::box(MessageKind::Error, "Identificare Poza", "Mi-ati aratat alta poza!\rMa cam aburiti..."));
        return false;
    }
    if (askUser(d.ask, UserMessage::box(MessageKind::Confirmation, "Modificare Director Poza",
                                        "Doriti sa schimbam Directorul " + folder + " peste tot?", 1 | 2))) {
        if (repointFolder(db, info.path(), chosenInfo.path(), d.tell) < 0)
            return false;
        d.tell(UserMessage::box(MessageKind::Information, "Modificare Director",
                                "Pozele cu pricina au fost redirectionate."));
        return true;
    }
    if (const auto refusal = tooLong(chosen)) {
        say(d.tell, *refusal);
        return false;
    }
    db.update("CAP2B", {{"FISIER", chosen}}, "IDID = ? AND RAND = ? AND ANUL = ?",
              {parcel.idid, parcel.rand, parcel.anul});
    return true;
}

void Pictures::viewCap11(const QString& path, const Dialogs& d) {
    if (locate(path) == Place::Found)
        d.open(path.trimmed());
    else
        d.tell(UserMessage::box(MessageKind::Error, "Arata Poza", "Nu exista fisierul cu poza!"));
}
