#pragma once

#include "editor/RecordSelection.h"
#include "editor/RecordWindowState.h"
#include "editor/ui/RecordPage.h"
#include "register/CommandResult.h"
#include "register/VolumeKey.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class Database;
class PositionsModel;
class PositionsPage;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class TOmFind;

// "Evidenta gospodarii": the positions of one volume and, page by page, the chapters of the
// current position for the working year. Created once and shown again for every use.
class TEvidente : public QDialog, public RecordHost {
    Q_OBJECT
public:
    explicit TEvidente(Database& db, QWidget* parent = nullptr);
    ~TEvidente() override;

    // The volume and position commands whose dialogs live elsewhere. A command without a hook
    // stays disabled. The result is applied as for every command: its message is shown, and the
    // list goes to the volume and position it names.
    enum class Command { AddVolume, ChangeVolume, AddPosition, ChangePosition };
    using CommandHook = std::function<CommandResult(const RecordSelection&)>;
    void setCommandHook(Command command, CommandHook hook);

    // Shows the window modally for a working year, from the first volume of the first locality;
    // returns when it is closed.
    void ShowRecordWindow(int year);
    // What ShowRecordWindow does before its modal run: for tests and pictures that show the
    // window themselves.
    void prepare(int year);

    int year() const { return m_year; }
    RecordSelection selection() const;
    const PositionRow* currentPosition() const;
    int CurrentChapter() const { return m_state.CurrentChapter(); }

    void FiltruCombo(QComboBox* sender);
    void RefreshPositions() override;
    void GoToVolume(const QString& localit, const QString& tipra, const QString& volum);
    void GoToVolume(const VolumeKey& volume);
    // Makes a listed position current; false when the list does not hold it.
    bool locateIdid(qint64 idid);
    bool locatePoz(qint64 poz);

    void But1Click();
    // "&Cautare om": the person search; the position chosen becomes current.
    void SerachP();
    void ApplyReadOnlyMode();

    void BeginBusy(int maximum) override;
    void StepBusy() override;
    void EndBusy() override;
    void ShowCellError(const QString& text) override;
    void ShowCellErrors(const QStringList& texts) override;
    void focusChapterList() override;
    // The band's time is up: the next of several texts, or the band hides.
    void StopEroriTimer();
    static constexpr int BandMs = 5000;     // how long the band shows a text
    static constexpr int BandTurnMs = 2500; // each of several texts, but the last
    bool goToPosition(qint64 idid) override;
    // The page of a chapter (null for pages still without content).
    RecordPage* pageOf(int chapter) const;

    // Applies a finished volume or position command: message, then the volume and position to show.
    void applyResult(const CommandResult& result);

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

    // Page 1.
    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* VolumC = nullptr;
    QTableView* SMDBGrid3 = nullptr;
    QPushButton* AddVolB = nullptr;
    QPushButton* ModiVolB = nullptr;
    QPushButton* DelVolB = nullptr;
    QPushButton* RenumB = nullptr;
    QPushButton* AddPozB = nullptr;
    QPushButton* ModiPozB = nullptr;
    QPushButton* DelPozB = nullptr;
    QPushButton* SearchB = nullptr;
    QPushButton* AdevBut = nullptr;
    QPushButton* ExportB = nullptr;

    PositionsModel* positionsModel() const { return m_model; }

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
    QWidget* buildChapterList();
    void wirePositionsPage(PositionsPage* page);
    QWidget* buildPage(int chapter);
    QWidget* pageFrame(int chapter, QWidget* content);

    bool LoadChapter(int n);
    bool keepPageShown();
    void positionChanged();
    bool loadPage(RecordPage* page);
    void showNextBandText();
    bool leavePage(); // the page shown flushes what is pending; false when it refuses
    void showHeader(const PositionRow* p);
    void updateNavigator();
    void moveTo(int row);
    void fillCombo(QComboBox* combo, const QStringList& items, const QString& select);
    void restartFromFirstLocality();
    void runCommand(Command command);
    void deleteVolume();
    void deletePosition();
    void renumber();

    Database& m_db;
    PositionsModel* m_model = nullptr;
    QButtonGroup* m_chapters = nullptr;
    QTimer* m_reloadChapter = nullptr;
    std::array<CommandHook, 4> m_hooks;
    std::array<RecordPage*, RecordWindowState::ChapterCount + 1> m_pages{}; // by chapter, [0] unused
    QTimer* m_errorBand = nullptr;
    QStringList m_bandQueue;     // texts still to show in the band, the one shown first
    TOmFind* m_search = nullptr; // created at the first search, then kept
    QPointer<QWidget> m_focusBeforeBusy;
    RecordWindowState m_state;
    int m_year = 0;
    bool m_refilling = false;    // the selector lists are being refilled
    bool m_opening = false;      // the list is being reloaded: one move is made at the end
    bool m_listJustRead = false; // the showing has just read the list: chapter 1 needs no second read
};
