#include "import/TakeOver.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "import/ConvertHousehold.h"
#include "import/PreviousEdition.h"
#include "import/TakeOverProgress.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "store/Database.h"

#include <QDir>

const QString TakeOver::Title = QStringLiteral("Preluare date din Velmora9");

namespace {

constexpr int kEarliestUsefulYear = 2007;

UserMessage error(const QString& text) {
    return UserMessage::box(MessageKind::Error, TakeOver::Title, text);
}

void progress(const TakeOverHooks& hooks, const QString& text, int done, int total) {
    if (hooks.progress)
        hooks.progress(text, done, total);
}

bool registerIsEmpty(Database& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM VOLUME")).toLongLong() == 0 &&
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM IDENTIFICARE")).toLongLong() == 0;
}

// The volume a stopped take-over reached: its identifier, positions and capacity.
struct Reached {
    qint64 idvol = 0;
    qint64 count = 0;
    qint64 asked = 0;
};

Reached reached(Database& db, const TakeOverProgress& p) {
    Reached r;
    Cursor c = db.query(QStringLiteral("SELECT IDVOL, NRFILE FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? AND VOLUM = ? "
                                       "ORDER BY IDVOL DESC"),
                        {p.localit, p.tipra, p.vol});
    if (!c.next())
        return r;
    r.idvol = c.integer(QStringLiteral("IDVOL"));
    r.asked = c.integer(QStringLiteral("NRFILE"));
    r.count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM IDENTIFICARE WHERE IDVOL = ?"), {r.idvol}).toLongLong();
    return r;
}

} // namespace

UserMessage TakeOver::notQualifying(const QString& folder) {
    return error(QStringLiteral("In %1 nu sunt datele Velmora9.\rAlegeti directorul Data al programului Velmora9 "
                                "(cu Identificare.dbf, Tarlale.dbf, OmTarla.dbf, PozeTarla.dbf si Cap1.dbf .. "
                                "Cap11.dbf).")
                     .arg(QDir::toNativeSeparators(folder)));
}

qint64 TakeOver::StoppedAt(Database& db) {
    return TakeOverProgress::load(db).pozPreluate;
}

CommandOutcome TakeOver::OfferTakeOver(Database& db, const QString& folder, bool resume, int memberYear,
                                       const TakeOverHooks& hooks) {
    if (const auto refusal = MainRules::roCheck(Title))
        return CommandOutcome::refused(*refusal);
    if (PreviousEdition::qualifyingFolder(folder).isEmpty())
        return CommandOutcome::refused(notQualifying(folder));
    // The take-over numbers volumes and positions from 1: over an existing register it would give
    // the new positions identifiers that are already taken.
    if (!resume && !registerIsEmpty(db))
        return CommandOutcome::refused(
            error(QStringLiteral("Registrul are deja volume sau pozitii.\rDatele din Velmora9 se preiau doar intr-o "
                                 "baza de date goala.")));
    if (!resume &&
        !askUser(hooks.ask, UserMessage::box(MessageKind::Confirmation, Title,
                                             QStringLiteral("Doriti sa preluati datele din Velmora9 ?"), 1 | 2)))
        return CommandOutcome::declined();

    PreviousEdition old(PreviousEdition::qualifyingFolder(folder));
    const int lastYear = old.lastYear();
    if (lastYear < kEarliestUsefulYear)
        return CommandOutcome::refused(error(QStringLiteral("Baza de date nu contine nimic concret!")));
    if (const QStringList missing = old.missingColumns(); !missing.isEmpty())
        return CommandOutcome::refused(error(QStringLiteral("Tabelele Velmora9 nu au coloanele: %1.\rPreluarea nu "
                                                            "poate incepe; verificati datele Velmora9.")
                                                 .arg(missing.join(QStringLiteral(", ")))));

    TakeOverProgress stored = resume ? TakeOverProgress::load(db) : TakeOverProgress{};
    int order = stored.criteriu;
    if (!resume) {
        const std::optional<int> chosen = hooks.chooseOrder ? hooks.chooseOrder() : std::nullopt;
        if (!chosen)
            return CommandOutcome::declined();
        order = *chosen == 1 ? 1 : 0;
    }
    const QList<OldHousehold> households = old.households(lastYear, order);

    if (!resume) {
        Settings::SetId(QStringLiteral("IDVOL"), 1);
        Settings::SetId(QStringLiteral("IDID"), 1);
        TakeOverProgress::erase();
        stored = TakeOverProgress{};
        stored.criteriu = order;
        stored.save();
    }

    const QString opening = QStringLiteral("Deschid baza de date 2009...");
    progress(hooks, opening, 0, 13);
    old.load(lastYear, [&](int done, int) { progress(hooks, opening, done + 1, 13); });

    const qint64 q = households.size();
    TakeOverProgress now = stored;
    now.criteriu = order;
    qint64 r = resume ? std::min(stored.pozPreluate, q) : 0;
    qint64 v = resume ? stored.vol : 0;
    qint64 count = 0;
    qint64 asked = 0;
    qint64 idvol = 0;
    if (resume) {
        const Reached at = reached(db, stored);
        idvol = at.idvol;
        count = at.count;
        asked = at.asked;
    }
    bool dontAsk = false;
    bool stopped = false;
    const auto defineVolume = [&]() {
        if (dontAsk)
            return true;
        const VolumeAnswer answer =
            hooks.defineVolume ? hooks.defineVolume({now.localit, now.tipra, v}) : VolumeAnswer{};
        if (answer.stop || answer.positions < MinPositions || answer.positions > MaxPositions)
            return false;
        asked = answer.positions;
        dontAsk = answer.dontAskAgain;
        return true;
    };
    const auto finish = [&] {
        ActionLog::WriteLog(db, QStringLiteral("S-au importat date din 2009. Pozitii importate: %1/%2.")
                                    .arg(QString::number(r), QString::number(q)));
        if (r == q) {
            TakeOverProgress::erase();
        } else {
            now.vol = stopped ? v - 1 : now.vol;
            now.pozPreluate = r;
            now.save();
        }
    };

    try {
        for (qint64 k = r; k < q; ++k) {
            const OldHousehold& h = households.at(k);
            if (h.localit != now.localit || h.tipra != now.tipra) {
                v = 1;
                now.localit = h.localit;
                now.tipra = h.tipra;
                if (!defineVolume()) {
                    stopped = true;
                    break;
                }
                count = 0;
            }
            if (++count > asked) {
                ++v;
                if (!defineVolume()) {
                    stopped = true;
                    break;
                }
                count = 1;
            }
            const QString place = QStringLiteral("Preluare %1 vol.%2.").arg(h.localit, QString::number(v));
            if (count == 1)
                progress(hooks, place, 0, static_cast<int>(asked));

            {
                Database::Transaction tx(db);
                if (count == 1) {
                    VolumeRow row;
                    row.localit = h.localit;
                    row.tipra = h.tipra;
                    row.siruta = h.siruta;
                    row.volum = v;
                    row.nrfile = asked;
                    row.pozstart = 1;
                    idvol = Volumes::InsertVolumeRow(db, row);
                }
                const qint64 idid =
                    Positions::CreatePosition(db, idvol, count, 0, QStringLiteral("0"), QStringLiteral("NU"));
                TakeOverProgress::noteConverting(idid, r + 1);
                ConvertHousehold::run(db, old, h, idid, memberYear);
                if (hooks.converted)
                    hooks.converted(r);
                tx.commit();
            }
            if (hooks.committed)
                hooks.committed(r);
            ++r;
            now.vol = v;
            now.pozPreluate = r;
            now.save(&stored);
            stored = now;
            progress(hooks, place + QStringLiteral(" %1 / %2").arg(QString::number(r), QString::number(q)),
                     static_cast<int>(count), static_cast<int>(asked));
        }
    } catch (...) {
        // What was taken stays taken, and is written down; the failure itself goes on to be shown.
        try {
            ActionLog::WriteLog(db, QStringLiteral("S-au importat date din 2009. Pozitii importate: %1/%2.")
                                        .arg(QString::number(r), QString::number(q)));
        } catch (...) { // the register itself failed: the original error says why
        }
        throw;
    }
    finish();
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, Title,
                         QStringLiteral("S-au importat date din 2009. Pozitii importate: %1/%2.")
                             .arg(QString::number(r), QString::number(q))));
}

CommandOutcome TakeOver::AtRecordWindowOpening(Database& db, int memberYear, const TakeOverHooks& hooks) {
    // Read-only work changes nothing: the take-over waits for someone with the password.
    if (AppState::current().ReadOnlyMode)
        return CommandOutcome::declined();
    const qint64 stoppedAt = StoppedAt(db);
    if (stoppedAt >= 1) {
        const UserMessage carryOn = UserMessage::box(
            MessageKind::Confirmation, QStringLiteral("Import date 2009"),
            QStringLiteral("Aveti inceput un import de date din Velmora9 oprit la pozitia %1.\rContinuati acum "
                           "preluarea datelor?")
                .arg(stoppedAt),
            1 | 2);
        if (askUser(hooks.ask, carryOn)) {
            const QString folder = PreviousEdition::FindFolder();
            // Asked to go on, the user learns why it cannot rather than seeing nothing happen.
            if (folder.isEmpty())
                return CommandOutcome::refused(
                    error(QStringLiteral("Nu gasesc datele Velmora9.\rAlegeti-le cu comanda \"Preluare date din "
                                         "Velmora9...\" din meniul Utilitare.")));
            return OfferTakeOver(db, folder, true, memberYear, hooks);
        }
        const UserMessage later =
            UserMessage::box(MessageKind::Confirmation, QStringLiteral("Preluare date 2009"),
                             QStringLiteral("Dar o sa doriti sa mai continuati acea preluare?"), 1 | 2);
        if (!askUser(hooks.ask, later))
            TakeOverProgress::erase();
        return CommandOutcome::declined();
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VOLUME")).toLongLong() > 0)
        return CommandOutcome::declined();
    const QString folder = PreviousEdition::FindFolder();
    if (folder.isEmpty())
        return CommandOutcome::declined();
    return OfferTakeOver(db, folder, false, memberYear, hooks);
}

CommandOutcome TakeOver::StartByHand(Database& db, const QString& chosen, int memberYear, const TakeOverHooks& hooks) {
    if (const auto refusal = MainRules::roCheck(Title))
        return CommandOutcome::refused(*refusal);
    const QString folder = PreviousEdition::qualifyingFolder(chosen);
    if (folder.isEmpty())
        return CommandOutcome::refused(notQualifying(chosen));
    // Remembered, so the record window finds it when a stopped take-over is to go on.
    SettingsKeys::Velmora9Cale.write(folder);
    return OfferTakeOver(db, folder, StoppedAt(db) >= 1, memberYear, hooks);
}
