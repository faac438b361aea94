#pragma once

#include "editor/RecordWindowState.h"
#include "editor/ui/RecordPage.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class Database;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// "Evidenta gospodarii": the frame of the record window. It holds the header band, the chapter
// list, the navigator, the members box, the busy bar and the error band, and shows, page by page,
// the chapters of the current position for the working year. It knows no page: the pages are
// given to it in chapter order, and one of them holds the list of positions it moves along.
// Created once and shown again for every use.
class TEvidente : public QDialog, public RecordHost {
    Q_OBJECT
public:
    TEvidente(Database& db, const QList<RecordPageEntry>& pages, QWidget* parent = nullptr);
    ~TEvidente() override;

    // Shows the window modally for a working year, from the first volume of the first locality;
    // returns when it is closed.
    void ShowRecordWindow(int year);
    // What ShowRecordWindow does before its modal run: for tests and pictures that show the
    // window themselves.
    void prepare(int year);
    // Shows the window modally on a position and one of its pages (0: the list of positions), as
    // the register check's list asks; the first position when the position is not listed.
    void openAt(int year, qint64 idid, int chapter);

    int year() const { return m_year; }
    const PositionRow* currentPosition() const;
    int CurrentChapter() const { return m_state.CurrentChapter(); }

    void RefreshPositions() override;
    void But1Click();
    // Each page hides or disables its own commands that change the register.
    void ApplyReadOnlyMode();

    void BeginBusy(int maximum) override;
    void StepBusy() override;
    void EndBusy() override;
    void ShowCellError(const QString& text) override;
    void ShowCellErrors(const QStringList& texts) override;
    void focusChapterList() override;
    void listRead() override;
    void positionChanged() override;
    // The band's time is up: the next of several texts, or the band hides.
    void StopEroriTimer();
    static constexpr int BandMs = 5000;     // how long the band shows a text
    static constexpr int BandTurnMs = 2500; // each of several texts, but the last
    bool goToPosition(qint64 idid) override;
    // The page of a chapter, counted from 1 (null for pages still without content).
    RecordPage* pageOf(int chapter) const;

    // Header band.
    QLabel* DBText1 = nullptr; // name
    QLabel* DBText2 = nullptr; // locality
    QLabel* DBText3 = nullptr; // register type
    QLabel* DBText4 = nullptr; // volume
    QLabel* DBText5 = nullptr; // position
    QLabel* DBText6 = nullptr; // positions the volume holds
    QLabel* PozAfis = nullptr; // positions listed
    QToolButton* NavFirst = nullptr;
    QToolButton* NavPrior = nullptr;
    QToolButton* NavNext = nullptr;
    QToolButton* NavLast = nullptr;
    QPlainTextEdit* ListaMembriM = nullptr;
    QPushButton* CloseBut = nullptr;

    // Chapter list and busy bar.
    QList<QPushButton*> ChapterButtons; // But1 .. But23, index 0 is But1
    QWidget* Panel9 = nullptr;
    QProgressBar* Bar = nullptr;

    QStackedWidget* PageControl1 = nullptr; // P1 .. P23
    QWidget* EroPanel = nullptr;
    QLabel* EroText = nullptr;

signals:
    // A chapter page was loaded for a position (0 when the list is empty).
    void chapterLoaded(int chapter, qint64 idid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    void done(int result) override;

private:
    QWidget* buildHeader();
    QWidget* buildChapterList(const QList<RecordPageEntry>& pages);
    QWidget* pageFrame(int chapter, const RecordPageEntry& entry);

    bool LoadChapter(int n);
    bool keepPageShown();
    bool loadPage(RecordPage* page);
    void showNextBandText();
    bool leavePage(); // the page shown flushes what is pending; false when it refuses
    void showHeader(const PositionRow* p);
    void updateNavigator();
    void moveTo(int row);

    Database& m_db;
    RecordList* m_list = nullptr; // the list of positions, held by one of the pages
    int m_listChapter = 0;        // the chapter of the page that holds it
    QButtonGroup* m_chapters = nullptr;
    QTimer* m_reloadChapter = nullptr;
    QList<RecordPage*> m_pages; // by chapter, from 1
    QTimer* m_errorBand = nullptr;
    QStringList m_bandQueue; // texts still to show in the band, the one shown first
    QPointer<QWidget> m_focusBeforeBusy;
    RecordWindowState m_state;
    int m_year = 0;
    bool m_listJustRead = false; // the showing has just read the list: its chapter needs no second read
};
