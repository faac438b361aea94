#pragma once

#include "documents/IncomeRates.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
class ChapterValues;
struct MemberRow;
struct ParcelRow;

// One placeholder of a certificate model and the text it stands for.
struct Placeholder {
    QString key;
    QString value;
    bool operator==(const Placeholder&) const = default;
};
using Placeholders = QList<Placeholder>;

// The certificate's texts built from a position's chapters for a year: one sentence-like text per
// chapter ("[CAP2A]" .. "[CAP13]"), the figures some models print on their own (land totals,
// animal counts, the first house, the parcel tables) and the household's estimated annual
// income. Row wordings come from the chapter layouts, so a label is never typed twice.
class CertificateTexts {
public:
    CertificateTexts() = delete;

    // Row labels shortened for a sentence.
    static QString cut2a(const QString& label); // up to "(" and " cod", capitalised
    static QString cutA(const QString& label);  // up to " COD" and " CAP." (any case), capitalised
    static QString cutB(const QString& label);  // as cutA, trimmed only
    static QString cutC(const QString& label);  // up to " CAP." (any case), trimmed
    static QString capitalized(const QString& text);
    // Hectares with two decimals: "2.55".
    static QString ha2(qint64 m2);
    // The ares of an area as the parcel tables write them: "55.00".
    static QString aresPart(qint64 m2);

    // "[CAP1]": the members of the year in row order.
    static QString members(const QList<MemberRow>& members);
    // One "[CAP2B]" parcel, and the act that gave it.
    static QString parcel(const ParcelRow& p);
    static QString act(const ParcelRow& p);

    // Every placeholder of the chapters, in the issuing order: 2a with its figures, 2b with the
    // owned-parcel table, the leased-parcel table, 2c, 3 with its figures, 4a .. 6, 7 with its
    // figures, 8 .. 10b, 11 with the first house, 12, 13, then "[VENIT]" and "[VENITLUNAR]".
    // The date of issue chooses the animals' semester. `progress`, when given, is called once a
    // chapter.
    static Placeholders chapters(Database& db, qint64 idid, int year, const IncomeRates& rates, const QDate& issued,
                                 const std::function<void()>& progress = {});

    // The annual income is kept in lei while one certificate is built; halves round to even.
    static QString lei(double income);

    static constexpr int ParcelTableRows = 50;
};
