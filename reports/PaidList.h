#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <functional>

class Database;

// "PAID - Lista Constructiilor cu destinatia locuinta": one row per house of chapter 11 with a
// built area in the working year, laid out as the address list the home-insurance pool takes in.
class PaidList {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title; // "Raport PAID"

    // A head of household's name split for the pool's two columns: the father's initial with its
    // point dropped, the surname as stored and the given names in capitals; a name of one word is
    // all surname, in capitals.
    struct OwnerName {
        QString surname;
        QString givenNames;
    };
    static OwnerName splitName(const QString& nume1);

    // Writes the list: to `target` when given, else under the next free report name. The outcome's
    // message is the notice the user reads before the workbook opens; the workbook is opened only
    // when `open` is set (a window opens it after the notice).
    static CommandOutcome WritePaidList(Database& db, int year, const QString& target = {}, bool open = false,
                                        const Progress& progress = {});
};
