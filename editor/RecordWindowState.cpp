#include "editor/RecordWindowState.h"

#include <algorithm>

void RecordWindowState::switchChapter(const std::function<int()>& wanted, const std::function<bool(int)>& load) {
    m_switches.run([&] {
        const int n = wanted();
        if (n < 1 || n > ChapterCount || n == m_current)
            return;
        CloseChapterData();
        if (load(n))
            m_current = n;
    });
}

void RecordWindowState::CloseChapterData() {
    if (m_current > IdentificationChapter)
        m_current = 0;
}

void RecordWindowState::reset() {
    m_current = 0;
    m_busyDepth = 0;
    m_busyValue = 0;
    m_busyMaximum = 0;
}

bool RecordWindowState::BeginBusy(int maximum) {
    m_busyMaximum = std::max(0, maximum);
    m_busyValue = 0;
    return ++m_busyDepth == 1;
}

void RecordWindowState::StepBusy() {
    if (m_busyDepth > 0)
        m_busyValue = std::min(m_busyValue + 1, m_busyMaximum);
}

bool RecordWindowState::EndBusy() {
    if (m_busyDepth == 0)
        return false;
    return --m_busyDepth == 0;
}
