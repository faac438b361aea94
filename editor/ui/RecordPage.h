#pragma once

#include "register/BusyBar.h"
#include "register/PositionRow.h"

#include <QStringList>
#include <QWidget>

class RecordHost;
class RecordList;

// One page of the record window. The frame knows no chapter: it shows a page, tells it which
// position and year to show, asks it before the user leaves, and switches read-only mode.
class RecordPage : public QWidget {
    Q_OBJECT
public:
    explicit RecordPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // The frame the page lives in; set once when the page is added.
    void setHost(RecordHost* host) { m_host = host; }
    RecordHost* host() const { return m_host; }

    // Shows the position's data for the year; none when the volume has no position. Never writes.
    virtual void load(const PositionRow* position, int year) = 0;
    // The user leaves the page: another chapter, another position, or the window closes. What is
    // pending is saved for the position and year it was typed for; false keeps the user here.
    virtual bool leave() { return true; }
    // Read-only mode: nothing on the page may change data.
    virtual void setReadOnly(bool readOnly) = 0;
    // A page cheap enough to be loaded at every move; others are loaded once the moves stop.
    virtual bool followsEveryMove() const { return false; }
    // The title the frame shows above the page; empty: the one it was registered with.
    virtual QString title() const { return {}; }
    // The page whose list of positions is the window's navigation answers with it; others none.
    virtual RecordList* list() { return nullptr; }

private:
    RecordHost* m_host = nullptr;
};

// A page of the record window as the program registers it: the caption of its button in the
// chapter list, the title above it (empty: the caption), and the page itself (none for a chapter
// whose page is not there yet). The frame takes the pages over.
struct RecordPageEntry {
    QString caption;
    QString title;
    RecordPage* page = nullptr;
};

// The list of positions the window moves along. The frame asks it for the current position and
// moves it with the navigator; the list tells the frame through its host when it was read again
// and when another position became current.
class RecordList {
public:
    virtual ~RecordList() = default;

    virtual const PositionRow* currentPosition() const = 0;
    virtual int currentRow() const = 0; // -1 with nothing listed
    virtual int rowCount() const = 0;
    virtual void moveTo(int row) = 0; // a row outside the list is ignored
    // From the first volume of the first locality, for a new showing of the window.
    virtual void restart() = 0;
    // Reads the list again; a position still listed stays current, else the first.
    virtual void refresh() = 0;
    // Makes a position of the register current (another volume if needed); false when it is gone.
    virtual bool locate(qint64 idid) = 0;
    // Forgets the rows when the window closes.
    virtual void clear() = 0;
};

// What a page may ask of the record window around it, besides its busy bar.
class RecordHost : public BusyBar {
public:
    // The red band under the pages with its text, three beeps, hidden again after 5 seconds.
    virtual void ShowCellError(const QString& text) = 0;
    // Several texts at once (the warnings of one save): each is shown in turn, none hidden by
    // the next.
    virtual void ShowCellErrors(const QStringList& texts) {
        for (const QString& text : texts)
            ShowCellError(text);
    }
    // The keyboard goes back to the chapter list, on the button of the chapter shown.
    virtual void focusChapterList() {}
    // Makes a position of the register current (another volume if needed); false when it is gone.
    virtual bool goToPosition(qint64 idid) = 0;
    // The position list and header are read again (a page changed names or numbers).
    virtual void RefreshPositions() = 0;
    // From the list: it was read again (the chapter buttons follow whether it holds any position).
    virtual void listRead() {}
    // From the list: another position became current.
    virtual void positionChanged() {}
};
