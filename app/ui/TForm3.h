#pragma once

#include "app/MainMenus.h"

#include <QHash>
#include <QMainWindow>
#include <QStyle>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

// The main window: a strip of command buttons across the top of the screen, the working year
// on the right, the working mode in the status bar. Commands are registered by the parts of
// the program that provide them; an item nobody provides yet is shown disabled.
class TForm3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    using Handler = std::function<void()>;
    void setHandler(MainMenus::Command command, Handler handler);

    // The administration button's behaviour (log-in, then the administration window); it
    // calls unlock() after the first successful log-in.
    void setAdministration(Handler handler);
    void unlock();
    bool isUnlocked() const { return m_unlocked; }

    void setStatusText(const QString& text);
    int yearIndex() const;
    void setYearIndex(int index);
    int workingYear() const;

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
    QAction* actionFor(MainMenus::Command command) const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* makeButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon);
    QMenu* buildMenu(const QList<MainMenus::Item>& items);
    void run(MainMenus::Command command, MainMenus::Check check, const QString& checkTitle);
    void refreshActions();
    void openMenuBelow(QToolButton* button, QMenu* menu);

    QHash<int, Handler> m_handlers;
    QHash<int, QAction*> m_actions;
    QList<QAction*> m_rightsActions; // disabled in read-only work
    Handler m_administration;
    bool m_unlocked = false;
    bool m_saveOnExit = false;
    bool m_closeDecided = false;
};
