#pragma once

#include "app/commands/CommandTable.h"

#include <QHash>
#include <QMainWindow>
#include <QStyle>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

// The main window: a strip of command buttons across the top of the screen, the working year
// on the right, the working mode in the status bar. Its toolbar commands and menus come from the
// command table. A command with a logic function runs it with the choices its dialog gathers;
// a command that opens a window of its own is given that window by the parts of the program that
// provide it; an item with neither is shown disabled.
class TForm3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr, const QList<CommandEntry>& commands = CommandTable::entries());

    using Handler = std::function<void()>;
    void setHandler(CommandId command, Handler handler);
    // Gathers a command's choices before its logic runs; false when the user gave up.
    using Dialog = std::function<bool(QWidget* parent, CommandRequest& request)>;
    void setDialog(CommandId command, Dialog dialog);

    // The administration button's behaviour (log-in, then the administration window); it
    // calls unlock() after the first successful log-in.
    void setAdministration(Handler handler);
    void unlock();
    bool isUnlocked() const { return m_unlocked; }

    void setStatusText(const QString& text);
    int yearIndex() const;
    void setYearIndex(int index);
    int workingYear() const;

    // Closes the window as if every closing question were answered "&Da": the program ends the
    // ordinary way, with the backup on exit where one is possible, and asks nothing.
    void closeAgreeing();

    // Whether the user agreed to a backup on exit (decided when the window closed).
    bool saveOnExit() const { return m_saveOnExit; }

    QToolButton* MBut1 = nullptr;
    QToolButton* MButP = nullptr;
    QToolButton* MBut2 = nullptr;
    QToolButton* MBut3 = nullptr;
    QToolButton* MButAdm = nullptr;
    QToolButton* ModelF = nullptr;
    QComboBox* Anul = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;

    // The menu action of a command, for tests and for enabling.
    QAction* actionFor(CommandId command) const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* makeButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon);
    QToolButton* commandButton(CommandId command, QStyle::StandardPixmap icon);
    QMenu* buildMenu(CommandPlace place);
    void run(CommandId command);
    bool passesRule(const CommandEntry& entry);
    void runLogic(const CommandEntry& entry);
    bool isAvailable(CommandId command) const;
    void refreshActions();
    void openMenuBelow(QToolButton* button, QMenu* menu);

    QList<CommandEntry> m_commands;
    QHash<int, Handler> m_handlers;
    QHash<int, Dialog> m_dialogs;
    QHash<int, QAction*> m_actions;
    QList<QAction*> m_rightsActions; // disabled in read-only work
    Handler m_administration;
    bool m_unlocked = false;
    bool m_saveOnExit = false;
    bool m_closeDecided = false;
    bool m_agreeToAll = false;
};
