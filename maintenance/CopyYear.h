#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// Copies chosen chapters of chosen positions from one year of the register to another, replacing
// what the target year held for those positions: applied whole, or not at all. Each chapter is
// one DELETE and one INSERT ... SELECT (chapter 2c, whose rows serve every year, one UPDATE of
// its year columns); the animal chapters start the new year from the source year's closing stock.
class CopyYear {
public:
    CopyYear() = delete;

    // What a chapter's copy does beyond taking the rows over.
    enum class Carry {
        Rows,          // the source year's rows, as they are
        YearColumns,   // one row for every year: the target year's column takes the source year's
        SecondToFirst, // the first semester starts from the source year's second semester
        ClosingStock,  // each group's opening stock is the source year's closing stock, movements 0
    };

    // One box of the year-copy window: the chapter's short name ("1", "2a" ...), its caption and
    // the tables it copies.
    struct Chapter {
        QString name;
        QString caption;
        QStringList tables;
        Carry carry = Carry::Rows;
    };
    // In the order of the window's boxes (chapters 12 and 13 keep no year and are never copied).
    static const QList<Chapter>& chapters();
    static const Chapter* chapter(const QString& name);

    // The rows of chapter 8 that make one group (first and last row number): the first row is
    // the stock at the start of the year, the last the stock at its end.
    static const QList<QPair<int, int>>& stockGroups();

    struct Choice {
        int fromYear = 0;
        int toYear = 0;
        QStringList chapters; // by name, as chapters() names them
        // The positions: each filter left empty takes all; they combine.
        std::optional<int> tipra;
        std::optional<QString> localit;
        std::optional<int> volum;
        std::optional<int> poz;
    };

    // What the window's position filter offers after "* toate *": the localities and volume
    // numbers of the volumes, the numbers of the positions not cancelled; each ascending.
    struct Lists {
        QStringList localities;
        QStringList volumes;
        QStringList positions;
    };
    static Lists lists(Database& db);

    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // The copy. Done: "Datele au fost copiate cu succes!", titled "Copiere Date pe " + target
    // year; the log line and the next start's maintenance follow it. Bad choices (the same year
    // twice, a year outside the register, an unknown chapter) are refused without a change; a
    // failing statement undoes everything and the message names the chapter's table.
    static CommandOutcome run(Database& db, const Choice& choice, const Progress& progress = {});

    // Chapter 2a for a year: the vineyards bearing fruit (row 05) become all vineyards (row 04)
    // less the young ones (row 06) in every column group, where row 04's total is at least row
    // 06's. Done: "Via a fost pusa toata pe rod!", titled "Copiere vie pe rod".
    static CommandOutcome CopyVineToBearing(Database& db, int year);
};
