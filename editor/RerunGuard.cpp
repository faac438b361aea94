#include "editor/RerunGuard.h"

void RerunGuard::run(const std::function<void()>& step) {
    if (m_running) {
        m_again = true;
        return;
    }
    m_running = true;
    // A step that throws must not leave the guard closed for good.
    struct Release {
        RerunGuard& guard;
        ~Release() {
            guard.m_running = false;
            guard.m_again = false;
        }
    } release{*this};
    do {
        m_again = false;
        step();
    } while (m_again);
}
