#pragma once

// The busy bar of the window a long register command runs in; the window takes no input while
// it is busy. On a shared network folder deleting a volume or renumbering takes seconds, and the
// bar shows the clerk that the work goes on.
class BusyBar {
public:
    virtual ~BusyBar() = default;

    // Busy spells may nest; each begin starts the bar again at 0 with its maximum.
    virtual void BeginBusy(int maximum) = 0;
    virtual void StepBusy() = 0;
    virtual void EndBusy() = 0;
};

// One busy spell of a command: begun on construction and ended however the command ends, so a
// refused statement never leaves the window locked. Without a bar (imports, tests, the command
// line) it does nothing.
class BusySpell {
public:
    BusySpell(BusyBar* bar, int maximum) : m_bar(bar) {
        if (m_bar)
            m_bar->BeginBusy(maximum);
    }
    ~BusySpell() { end(); }
    BusySpell(const BusySpell&) = delete;
    BusySpell& operator=(const BusySpell&) = delete;

    // Ends the spell before its scope does: the window takes input again, e.g. to answer a
    // message about the work that has just failed.
    void end() {
        if (m_bar)
            m_bar->EndBusy();
        m_bar = nullptr;
    }
    void step() const {
        if (m_bar)
            m_bar->StepBusy();
    }
    // The work is counted only once it has started: the bar starts again with the real maximum.
    // A nested begin restarts the bar, and the end that follows leaves the window locked.
    void restart(int maximum) const {
        if (m_bar) {
            m_bar->BeginBusy(maximum);
            m_bar->EndBusy();
        }
    }

private:
    BusyBar* m_bar;
};
