#pragma once

// A clerk typing at speed into the chapter grids of the record window: thirty cells of chapters 3
// and 9 typed key by key through the window (the view, the cell editor and the delegate as in
// real use), then the chapter tables read back. Shared by the window test and the register bench.

#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterGridView.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/TEvidente.h"
#include "store/Database.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace GridTyping {

// A value that ends up in a column of the chapter's table row.
struct Stored {
    QString field;
    qint64 value;
};

// Keys typed from one cell of a chapter: characters as typed, '\n' Enter, '\t' Tab, '<' Left,
// 'v' Down, '^' Up.
struct Script {
    int chapter; // the chapter's button and page
    QString table;
    int row;
    int column;
    QString keys;
    int cells; // cells typed into (an area's ha and ari are two)
    QList<Stored> stored;
};

inline QList<Script> thirtyCells() {
    return {
        // Chapter 3: ha and ari cells, Tab between them and on to the next row, Enter, arrows; the
        // lease rows 03 and 10 follow the parcels and are stepped over.
        {7,
         QStringLiteral("CAP3"),
         3,
         2,
         QStringLiteral("1\t25\t2\t50\n<3\t5\n7v<4\t1.5\tvv6\t10\t8\t99.99\t1\t1\t2\t2\t3\t3\t4\t4\n"),
         21,
         {{"S4", 12500},
          {"S5", 25000},
          {"S6", 30500},
          {"S7", 700},
          {"S8", 40150},
          {"S11", 61000},
          {"S12", 89999},
          {"S13", 10100},
          {"S14", 20200},
          {"S15", 30300},
          {"S16", 40400}}},
        // Chapter 9: counts, Enter and Down after each.
        {18,
         QStringLiteral("CAP9"),
         10,
         2,
         QStringLiteral("41\n42\n43v44v45\n46\n47\n48\n49\n"),
         9,
         {{"N11", 41},
          {"N12", 42},
          {"N13", 43},
          {"N14", 44},
          {"N15", 45},
          {"N16", 46},
          {"N17", 47},
          {"N18", 48},
          {"N19", 49}}},
    };
}

// Every value of the chapters' rows set to 0, so what is typed is all the rows hold.
inline void clearRows(Database& db, const QList<Script>& scripts, qint64 idid, int year) {
    for (const Script& s : scripts) {
        QStringList zeros;
        for (const QString& c : db.columnNames(s.table))
            if (c != QLatin1String("IDID") && c != QLatin1String("ANUL"))
                zeros << c + QStringLiteral(" = 0");
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDID = ? AND ANUL = ?").arg(s.table, zeros.join(", ")),
                {idid, year});
    }
}

// One key to whatever has the keyboard in the window, as the system delivers it.
inline void press(QWindow* window, QChar c) {
    switch (c.unicode()) {
    case '\n':
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case '\t':
        QTest::keyClick(window, Qt::Key_Tab);
        break;
    case '<':
        QTest::keyClick(window, Qt::Key_Left);
        break;
    case 'v':
        QTest::keyClick(window, Qt::Key_Down);
        break;
    case '^':
        QTest::keyClick(window, Qt::Key_Up);
        break;
    default:
        QTest::keyClick(window, c.toLatin1());
        break;
    }
}

// Opens the script's chapter on its first cell and types its keys, `pauseMs(i)` after key i;
// `firstKey`, when not yet started, starts with the first key. Returns false when the chapter
// could not be shown.
template <typename Pause> bool type(TEvidente& w, const Script& s, Pause pauseMs, QElapsedTimer* firstKey = nullptr) {
    w.ChapterButtons.at(s.chapter - 1)->click();
    QDeadlineTimer shown(2000);
    while (w.CurrentChapter() != s.chapter && !shown.hasExpired())
        QTest::qWait(5);
    auto* page = qobject_cast<ChapterPage*>(w.pageOf(s.chapter));
    if (!page || w.CurrentChapter() != s.chapter)
        return false;
    page->grid()->setFocus();
    page->grid()->setCurrentIndex(page->model()->index(s.row, s.column));
    if (firstKey && !firstKey->isValid())
        firstKey->start();
    for (int i = 0; i < s.keys.size(); ++i) {
        press(w.windowHandle(), s.keys.at(i));
        QTest::qWait(pauseMs(i));
    }
    return true;
}

// Waits for the save of the last value typed into the chapter shown.
inline void waitForSave(TEvidente& w, int chapter) {
    auto* page = qobject_cast<ChapterPage*>(w.pageOf(chapter));
    QDeadlineTimer done(2000);
    while (page && page->savePending() && !done.hasExpired())
        QTest::qWait(2);
}

// The typed values not found in their table column.
inline QStringList lost(Database& db, const QList<Script>& scripts, qint64 idid, int year) {
    QStringList missing;
    for (const Script& s : scripts) {
        for (const Stored& v : s.stored) {
            const qint64 found =
                db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDID = ? AND ANUL = ?").arg(v.field, s.table),
                          {idid, year})
                    .toLongLong();
            if (found != v.value)
                missing << QStringLiteral("%1.%2 = %3, typed %4").arg(s.table, v.field).arg(found).arg(v.value);
        }
    }
    return missing;
}

} // namespace GridTyping
