#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;

// What the register print is asked for: the position (or a range of positions of one volume),
// the alonja threshold, the form and the working year.
struct RegisterPrintChoices {
    QString localit;
    qint64 tipra = 1;
    qint64 volum = 0;
    qint64 poz = 0;
    qint64 toPoz = 0; // last position of a range; 0: just `poz`
    int alonja = 15;  // chapter 2b rows from this number on go to the alonja
    bool twoPages = false;
    int year = 0;
};

// The printed register of a position: every placeholder of the form with its value, and its
// chapter 2b parcels that do not fit the page, as rows of the alonja.
struct PrintedPosition {
    qint64 idid = 0;
    qint64 poz = 0;
    QList<QPair<QString, QString>> pairs; // placeholder, value as typed (escaped when written)
    QList<QVariantList> alonja;           // RegisterPrint::alonjaColumns()
};

// Printing the register: the positions of a volume on the legal form (the RTF template), one
// after the other with a page break between them, and the parcels that do not fit the page in
// one alonja workbook.
class RegisterPrint {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // The page holds this many parcels; from the threshold (or the 15th parcel, whichever comes
    // first) on, parcels go to the alonja, so none is left out.
    static int pageParcels(int threshold);

    // The positions chosen, in number order: their IDID and number. Empty when none exists.
    static QList<QPair<qint64, qint64>> positions(Database& db, const RegisterPrintChoices& choices);
    // Everything a position prints; the gathering stages are told through `progress`.
    static PrintedPosition gather(Database& db, qint64 idid, const RegisterPrintChoices& choices,
                                  const Progress& progress = {});
    // The document: the template's header once, its body once per position with a page break
    // between them, its closing brace once.
    static QByteArray fill(const QByteArray& rtfTemplate, const QList<PrintedPosition>& printed);
    // A value as the document carries it: code page 1250 letters, other letters as Unicode,
    // backslash and braces escaped.
    static QByteArray rtfText(const QString& value);

    static QStringList alonjaColumns();
    // The volume numbers of the register, of every locality and type, ascending.
    static QList<qint64> volumeChoices(Database& db);

    // The whole print: checks the choices, gathers, writes the RTF (to `target`, or to a new
    // "POZ<n>.rtf" scratch file when empty) and, when parcels overflow, the alonja workbook
    // (beside `target` as "<name>-alonja.xlsx", or as the next report); opens them when asked.
    // Refusals come back with their message (a hint on "Pozitia0" for a wrong position).
    static CommandOutcome PrintPosition(Database& db, const RegisterPrintChoices& choices, const QString& target,
                                        bool open, const Progress& progress = {});
};
