#pragma once

#include "editor/RerunGuard.h"

#include <functional>

// What the record window keeps besides its controls: the chapter whose page is shown and whose
// data belongs to the current position, the busy bar, and the guards of its three steps that let
// pending window messages run (chapter switch, move to another position, refresh of the list).
class RecordWindowState {
public:
    static constexpr int ChapterCount = 23;
    static constexpr int PositionsChapter = 1;
    static constexpr int IdentificationChapter = 2;
    static constexpr int MembersChapter = 3;

    // 0 when no chapter is loaded, else 1..23.
    int CurrentChapter() const { return m_current; }

    // Brings the chapter `wanted()` names onto the page. `load(n)` runs only when n differs from
    // the chapter loaded; a request made while a load runs is served when it ends, asking
    // `wanted()` again, so the last button pressed wins. 0 (no button down) loads nothing. A load
    // that fails (returns false) leaves no chapter loaded.
    void switchChapter(const std::function<int()>& wanted, const std::function<bool(int)>& load);

    // Forgets the data of a chapter loaded for the current position. The list and the
    // identification page show the current position by themselves and stay loaded.
    void CloseChapterData();

    // Back to "nothing loaded, nothing busy" for a new showing of the window.
    void reset();

    RerunGuard& moves() { return m_moves; }
    RerunGuard& refreshes() { return m_refreshes; }

    // The busy bar. Busy spells may nest (a command that refreshes the list); the outermost
    // begin and end are the ones that lock and unlock the window, and each begin restarts the bar.
    // Both return true when the window has to change its locked state.
    bool BeginBusy(int maximum);
    void StepBusy();
    bool EndBusy();
    bool busy() const { return m_busyDepth > 0; }
    int busyValue() const { return m_busyValue; }
    int busyMaximum() const { return m_busyMaximum; }

private:
    int m_current = 0;
    RerunGuard m_switches;
    RerunGuard m_moves;
    RerunGuard m_refreshes;
    int m_busyDepth = 0;
    int m_busyValue = 0;
    int m_busyMaximum = 0;
};
