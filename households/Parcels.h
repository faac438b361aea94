#pragma once

#include "app/CommandOutcome.h"

#include "households/ParcelRow.h"
#include "households/ParcelRules.h"

#include "store/Database.h"

#include <QList>

// What the parcel dialog starts with.
struct ParcelDialogSetup {
    ParcelInput values;
    ParcelDialogState state;
    QString lesseeName; // "* nearendat *" when not leased
};

// The outcome of a parcel command; `rand` is the parcel to select afterwards (0: none).
using ParcelResult = CommandOutcome;

// Chapter 2b of a position and year: the parcels with their holders, and the page's "&Adauga
// parcela", "&Modifica parcela", "&Sterge parcela" and "M&uta parcela". Every command is one
// transaction, keeps chapter 3's lease rows in step (AUTOARENDA) and refuses in read-only mode.
class Parcels {
public:
    static inline const QString NotLeased = QStringLiteral("* nearendat *");
    static inline const QString Unidentified = QStringLiteral("* neidentificat! *");

    static QList<ParcelRow> rows(Database& db, qint64 idid, int year);
    // The parcels of other positions leased to this one for the year, by owner and row.
    static QList<ParcelRow> leasedTo(Database& db, qint64 idid, int year);
    static std::optional<ParcelRow> parcel(Database& db, qint64 idid, int year, int rand);
    static QStringList holders(Database& db, qint64 idid, int year, int rand);
    // The lessee's name; empty when not leased, "* neidentificat! *" when his position is gone.
    static QString lesseeName(Database& db, qint64 idcinel);
    // The members of the year as holders: "NAME I. First names", by row.
    static QStringList memberHolders(Database& db, qint64 idid, int year);
    // The deed kinds and tarla names typed so far anywhere in the register, for the lists.
    static QStringList distinctActs(Database& db);
    static QStringList distinctTarlas(Database& db);

    // The next code (parcels + 1) and the codes in use; the values are left to the dialog.
    static ParcelDialogSetup prepareAdd(Database& db, qint64 idid, int year);
    static ParcelDialogSetup prepareChange(Database& db, qint64 idid, int year, int rand);

    // The commands take what ParcelRules::check accepted.
    static ParcelResult addParcel(Database& db, const ParcelDialogState& state, const ParcelInput& input);
    static ParcelResult changeParcel(Database& db, const ParcelDialogState& state, const ParcelInput& input);
    static ParcelResult deleteParcel(Database& db, qint64 idid, int year, int rand, const Ask& ask);
    // Checks the chosen position first: not the parcel's own, not its lessee.
    static ParcelResult moveParcel(Database& db, qint64 idid, int year, int rand, qint64 target);

    // The CAP2B row of a parcel as every writer stores it (the picture is left out: it is kept
    // on a change and empty on a new parcel).
    static RowValues rowValues(qint64 idid, int year, const ParcelInput& input);
    // Writes a new parcel with its holders: no log line, no lease totals (the callers do them).
    static void insertParcel(Database& db, qint64 idid, int year, const ParcelInput& input);

    // The parcel list's detail columns ("#RAND" .. "#VECV") and one record per parcel; areas in
    // square metres.
    static QStringList listColumns();
    static QList<QVariantList> listRows(const QList<ParcelRow>& rows);

    // "VALEA MARE TIP 1 Vol.2 Poz.14": where a change happened, for the action log.
    static QString whereText(Database& db, qint64 idid);
};
