#pragma once

#include <functional>

// Keeps a step that lets pending window messages run from nesting inside itself: a request
// that arrives while the step runs is remembered, and the step runs once more when it ends.
// The step reads what it works on when it starts (the button that is down, the current row),
// so the last request wins.
class RerunGuard {
public:
    void run(const std::function<void()>& step);
    bool running() const { return m_running; }

private:
    bool m_running = false;
    bool m_again = false;
};
