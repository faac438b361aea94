#include "maintenance/MergeBackup.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/ScratchFiles.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "maintenance/ArchiveImport.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/Leftovers.h"
#include "store/AttachedDatabase.h"
#include "store/BulkWork.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/PrecheckedRows.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kImp = QStringLiteral("IMP");
// The backup's positions with their volume keys, the pairs of positions present in both
// (register, backup), and the new identifiers of the backup's volumes and positions.
const QStringList kWorkTables = {QStringLiteral("MERGE_IMP"), QStringLiteral("MERGE_PAIR"), QStringLiteral("MERGE_VOL"),
                                 QStringLiteral("MERGE_POS")};
constexpr int kMergedTables = 24; // VOLUME .. CAP13; the log and the certificate types stay

void report(const MergeBackup::Progress& p, const QString& stage, int done, int total) {
    if (p)
        p(stage, done, total);
}

CommandOutcome refused(const QString& text) {
    return CommandOutcome::failure(UserMessage::box(MessageKind::Error, MergeBackup::Title, text));
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void dropWorkTables(Database& db) {
    for (const QString& t : kWorkTables)
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(t));
}

// Runs one statement of the merge; a failure names the table it was writing.
int exec(Database& db, const QString& table, const QString& sql, const QVariantList& params = {}) {
    try {
        return db.exec(sql, params);
    } catch (const DbError& e) {
        throw DbError(
            QStringLiteral("Adaugarea in tabelul %1 a esuat, nu s-a adaugat nimic: %2").arg(table, e.message()),
            e.engineCode());
    }
}

qint64 number(Database& db, const QString& sql, const QVariantList& params = {}) {
    return db.scalar(sql, params).toLongLong();
}

// `count` identifiers in a row from a counter, under the settings file's lock; never one the
// register already uses, even when the counter was left behind.
qint64 reserve(Database& db, const QString& counter, const QString& table, qint64 count) {
    const qint64 used = number(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM main.%2").arg(counter, table));
    if (Settings::PeekId(counter) <= used)
        Settings::SetId(counter, used + 1);
    qint64 got = 0;
    const qint64 first = Settings::ReserveIds(counter, count, &got);
    if (got < count)
        throw DbError(QStringLiteral("Contorul %1 nu mai are %2 numere libere pentru salvarea adaugata.")
                          .arg(counter)
                          .arg(count));
    return first;
}

// What a column of a backup row becomes in the register.
QString valueOf(const Table& t, const Column& c) {
    if (c.name == QLatin1String("IDID"))
        return QStringLiteral("P.NEWID");
    if (t.name == QLatin1String("VOLUME") && c.name == QLatin1String("IDVOL"))
        return QStringLiteral("M.NEWID");
    if (t.name == QLatin1String("IDENTIFICARE") && c.name == QLatin1String("IDVOL"))
        return QStringLiteral("V.NEWID");
    // A parcel leased to a position of the backup follows that position's new identifier; one
    // leased to a position the backup does not hold would name an unrelated one: not leased.
    if (c.name == QLatin1String("IDCINEL"))
        return QStringLiteral("CASE WHEN T.IDCINEL >= 0 THEN COALESCE((SELECT L.NEWID FROM temp.MERGE_POS L "
                              "WHERE L.OLDID = T.IDCINEL), -1) ELSE T.IDCINEL END");
    return QStringLiteral("T.") + quoted(c.name);
}

QString copySql(const Table& t) {
    QStringList columns;
    QStringList values;
    for (const Column& c : t.columns) {
        columns << quoted(c.name);
        values << valueOf(t, c);
    }
    QString from;
    if (t.name == QLatin1String("VOLUME"))
        from = QStringLiteral("%1.VOLUME T JOIN temp.MERGE_VOL M ON M.OLDID = T.IDVOL AND M.JOINED = 0").arg(kImp);
    else if (t.name == QLatin1String("IDENTIFICARE"))
        from = QStringLiteral("%1.IDENTIFICARE T JOIN temp.MERGE_POS P ON P.OLDID = T.IDID AND P.COPIED = 1 "
                              "JOIN temp.MERGE_VOL V ON V.OLDID = T.IDVOL")
                   .arg(kImp);
    else
        from = QStringLiteral("%1.%2 T JOIN temp.MERGE_POS P ON P.OLDID = T.IDID AND P.COPIED = 1")
                   .arg(kImp, quoted(t.name));
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4")
        .arg(quoted(t.name), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from);
}

} // namespace

const QString MergeBackup::Title = QStringLiteral("Adaugare date din salvare");

MergeBackup::Source::~Source() {
    if (m_folder.isEmpty())
        return;
    BackupFolder::DelDir(m_folder);
    if (m_run)
        m_run->release(m_folder);
}

CommandOutcome MergeBackup::ChooseBackup(const QString& archive, std::unique_ptr<Source>& source,
                                         const Progress& progress) {
    source.reset();
    // Only the program's own extension, written as it writes it.
    if (QFileInfo(archive).suffix() != QLatin1String("vm1"))
        return refused(QStringLiteral("Fisierul ") + archive +
                       QStringLiteral(" nu are extensia .vm1!\rDeci nu este "
                                      "salvare Velmora!"));
    if (!QFileInfo(archive).isFile())
        return refused(QStringLiteral("Salvarea ") + native(archive) + QStringLiteral(" nu exista !"));

    const QString registry = Leftovers::defaultRegistry();
    Leftovers::sweep(registry);
    std::unique_ptr<Source> s(new Source);
    s->m_run = std::make_unique<Leftovers>(registry);
    const QString parent = AppState::current().WindowsDir + QStringLiteral("/Temp");
    const QString folder = ScratchFiles::FreshSlot(parent, QStringLiteral("ADD"), 0, 49);
    if (folder.isEmpty())
        return refused(QStringLiteral("Nu am permisiunea sa scriu in Windows\\Temp!\r") + native(parent));
    s->m_run->add(folder);
    s->m_folder = folder;
    const QString files = folder + QStringLiteral("/files");

    ArchiveImport::Result result;
    try {
        Database scratch(files);
        result = ArchiveImport::run(archive, files, scratch, folder + QStringLiteral("/vechi"),
                                    ArchiveImport::OnDamage::Abandon, QStringLiteral("Verific datele de importat..."),
                                    progress, DbfExchange::Indexes::Skip);
    } catch (const DbError& e) {
        result.importError = e.message();
    }
    if (result.archive.failed())
        return refused(QStringLiteral("Salvarea indicata este defecta!\r") + result.archive.error);
    for (int i = 0; i < kMergedTables; ++i) {
        const Table& t = Schema::tables().at(i);
        bool present = false;
        for (const QString& name : result.tables)
            present = present || name.compare(t.file, Qt::CaseInsensitive) == 0;
        if (!present)
            return refused(QStringLiteral("Lipseste fisierul ") + t.name +
                           QStringLiteral(".dbf din salvarea indicata!"));
    }
    if (!result.importError.isEmpty())
        return refused(QStringLiteral("Salvarea indicata este defecta!\r") + result.importError);
    s->m_database = files + '/' + Database::FileName;
    source = std::move(s);
    return CommandOutcome::success();
}

CommandOutcome MergeBackup::merge(Database& db, const Source& source, const Ask& ask, Counts* counts,
                                  const Progress& progress) {
    Counts found;
    AttachedDatabase imp(db, source.database(), kImp);
    const BulkWork bulk(db);
    dropWorkTables(db);
    struct Cleanup {
        Database& db;
        ~Cleanup() {
            try {
                dropWorkTables(db);
            } catch (const DbError&) { // the connection drops them when it closes
            }
        }
    } cleanup{db};

    const QString checking = QStringLiteral("Verific datele de importat...");
    report(progress, checking, 0, 2);
    db.exec(QStringLiteral("CREATE TEMP TABLE MERGE_IMP AS SELECT I.IDID AS IDID, V.LOCALIT AS LOCALIT, V.TIPRA AS "
                           "TIPRA, V.VOLUM AS VOLUM, I.POZ AS POZ FROM %1.IDENTIFICARE I JOIN %1.VOLUME V ON "
                           "V.IDVOL = I.IDVOL")
                .arg(kImp));
    found.inBackup = static_cast<int>(number(db, QStringLiteral("SELECT COUNT(*) FROM temp.MERGE_IMP")));
    // Each backup position present in the register is paired with one register position, and
    // each register position with one backup position at most.
    db.exec(QStringLiteral("CREATE TEMP TABLE MERGE_PAIR (IDIDI INTEGER PRIMARY KEY, IDIDO INTEGER)"));
    db.exec(
        QStringLiteral("INSERT INTO temp.MERGE_PAIR (IDIDI, IDIDO) SELECT I.IDID, MIN(O.IDID) FROM temp.MERGE_IMP I "
                       "JOIN main.VOLUME V ON V.LOCALIT = I.LOCALIT AND V.TIPRA = I.TIPRA AND V.VOLUM = I.VOLUM "
                       "JOIN main.IDENTIFICARE O ON O.IDVOL = V.IDVOL AND O.POZ = I.POZ GROUP BY I.IDID"));
    // Indexed, so that keeping one pair per register position is not a scan per pair.
    db.exec(QStringLiteral("CREATE INDEX temp.MERGE_PAIR_O ON MERGE_PAIR (IDIDO, IDIDI)"));
    db.exec(QStringLiteral("DELETE FROM temp.MERGE_PAIR WHERE IDIDI <> (SELECT MIN(P.IDIDI) FROM temp.MERGE_PAIR P "
                           "WHERE P.IDIDO = MERGE_PAIR.IDIDO)"));
    found.existing = static_cast<int>(number(db, QStringLiteral("SELECT COUNT(*) FROM temp.MERGE_PAIR")));
    report(progress, checking, 2, 2);

    if (found.inBackup == 0)
        return refused(QStringLiteral("Salvarea indicata este goala!"));
    if (!askUser(ask, UserMessage::box(MessageKind::Confirmation, Title,
                                       QStringLiteral("Salvarea indicata contine %1 pozitii.\rDoriti sa le adaugam la "
                                                      "cele existente?")
                                           .arg(found.inBackup),
                                       1 | 2)))
        return CommandOutcome::declined();
    const bool replace =
        found.existing > 0 &&
        askUser(ask, UserMessage::box(MessageKind::Confirmation, Title,
                                      QStringLiteral("Salvarea indicata contine %1 pozitii care exista deja!\rDoriti "
                                                     "sa le inlocuim pe cele existente?")
                                          .arg(found.existing),
                                      1 | 2));

    const QString adding = QStringLiteral("Adaugare pozitii...");
    const int steps = kMergedTables + 2;
    report(progress, adding, 0, steps);
    Database::Transaction tx(db);

    // New identifiers: a joined volume takes the register's, the others follow the register's
    // last ones in the backup's order, without gaps between them.
    db.exec(QStringLiteral("CREATE TEMP TABLE MERGE_VOL (OLDID INTEGER PRIMARY KEY, NEWID INTEGER, JOINED INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO temp.MERGE_VOL (OLDID, NEWID, JOINED) SELECT I.IDVOL, (SELECT MIN(O.IDVOL) "
                           "FROM main.VOLUME O WHERE O.LOCALIT = I.LOCALIT AND O.TIPRA = I.TIPRA AND O.VOLUM = "
                           "I.VOLUM), 1 FROM %1.VOLUME I GROUP BY I.IDVOL")
                .arg(kImp));
    db.exec(QStringLiteral("UPDATE temp.MERGE_VOL SET JOINED = 0 WHERE NEWID IS NULL"));
    if (number(db, QStringLiteral("SELECT COUNT(*) FROM temp.MERGE_VOL WHERE JOINED = 0")) > 0) {
        const qint64 low = number(db, QStringLiteral("SELECT MIN(OLDID) FROM temp.MERGE_VOL WHERE JOINED = 0"));
        const qint64 high = number(db, QStringLiteral("SELECT MAX(OLDID) FROM temp.MERGE_VOL WHERE JOINED = 0"));
        const qint64 base = reserve(db, Counters::IdVol, QStringLiteral("VOLUME"), high - low + 1);
        db.exec(QStringLiteral("UPDATE temp.MERGE_VOL SET NEWID = OLDID - ? + ? WHERE JOINED = 0"), {low, base});
    }
    // A position present in both keeps the register's identifier, whichever side's rows stay.
    db.exec(QStringLiteral("CREATE TEMP TABLE MERGE_POS (OLDID INTEGER PRIMARY KEY, NEWID INTEGER, COPIED INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO temp.MERGE_POS (OLDID, NEWID, COPIED) SELECT IDIDI, IDIDO, ? FROM "
                           "temp.MERGE_PAIR"),
            {replace ? 1 : 0});
    db.exec(QStringLiteral("INSERT INTO temp.MERGE_POS (OLDID, NEWID, COPIED) SELECT IDID, NULL, 1 FROM temp.MERGE_IMP "
                           "WHERE IDID NOT IN (SELECT IDIDI FROM temp.MERGE_PAIR) GROUP BY IDID"));
    found.added =
        static_cast<int>(number(db, QStringLiteral("SELECT COUNT(*) FROM temp.MERGE_POS WHERE NEWID IS NULL")));
    found.replaced = replace ? found.existing : 0;
    if (found.added > 0) {
        const qint64 low = number(db, QStringLiteral("SELECT MIN(OLDID) FROM temp.MERGE_POS WHERE NEWID IS NULL"));
        const qint64 high = number(db, QStringLiteral("SELECT MAX(OLDID) FROM temp.MERGE_POS WHERE NEWID IS NULL"));
        const qint64 base = reserve(db, Counters::IdId, QStringLiteral("IDENTIFICARE"), high - low + 1);
        db.exec(QStringLiteral("UPDATE temp.MERGE_POS SET NEWID = OLDID - ? + ? WHERE NEWID IS NULL"), {low, base});
    }
    report(progress, adding, 1, steps);

    // Replaced positions lose their rows here, in every table that has them.
    if (replace) {
        for (int i = 0; i < kMergedTables; ++i) {
            const Table& t = Schema::tables().at(i);
            if (t.hasColumn(QStringLiteral("IDID")))
                exec(db, t.name,
                     QStringLiteral("DELETE FROM main.%1 WHERE IDID IN (SELECT IDIDO FROM temp.MERGE_PAIR)")
                         .arg(quoted(t.name)));
        }
    }
    report(progress, adding, 2, steps);
    const QString injecting = QStringLiteral("Injectare date...");
    // Every row passed the same column checks in the scratch copy; the identifiers it is given
    // come from the register or from its counters, which stop at what the columns hold.
    const PrecheckedRows prechecked(db);
    for (int i = 0; i < kMergedTables; ++i) {
        const Table& t = Schema::tables().at(i);
        if (!imp.hasTable(t.name))
            throw DbError(
                QStringLiteral("Lipseste tabelul %1 din salvarea indicata; nu s-a adaugat nimic.").arg(t.name));
        exec(db, t.name, copySql(t));
        report(progress, injecting, i + 3, steps);
    }
    ActionLog::WriteLog(db, QStringLiteral("Adaugare date din salvare: %1 pozitii.").arg(found.inBackup));
    tx.commit();
    if (counts)
        *counts = found;

    CommandOutcome done =
        CommandOutcome::success(UserMessage::box(MessageKind::Information, QStringLiteral(" Adaugare date din salvare"),
                                                 QStringLiteral("Adaugarea s-a facut cu bine!")));
    done.lines << QStringLiteral("Pozitii in salvare: %1").arg(found.inBackup)
               << QStringLiteral("Pozitii care existau deja: %1").arg(found.existing)
               << QStringLiteral("Pozitii adaugate: %1").arg(found.added)
               << QStringLiteral("Pozitii inlocuite: %1").arg(found.replaced);
    return done;
}
