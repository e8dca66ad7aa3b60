/*
 * Presses a message box's button from a thread started by the constructor. Run polls FindBox every
 * kPollMs until the box shows, the destructor sets the quit flag, or kGiveUpMs pass. FindBox
 * enumerates the GUI thread's top-level windows through MatchBox, which takes the first visible
 * one that has the answer button, the text control and the caption. Run then stores the box and
 * its text, waits for the condition on the same deadline and posts the click.
 */
#include "dirvista/dialog/MessageBoxAnswerer.h"

#include <utility>

namespace dirvista_tests {

namespace {
// Run measures one deadline from its start for both the search and the condition, so a box found
// after 25 s leaves about 5 s for the condition.
constexpr ULONGLONG kGiveUpMs = 30000;
constexpr DWORD kPollMs = 5;
// The message box shows its text in a static control of this identifier.
constexpr int kMessageTextId = 0xFFFF;

std::wstring WindowText(HWND wnd) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(wnd, text, 1024);
    // Longer texts are cut to 1023 characters, and the buffer stays terminated.
    return text;
}
}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(DWORD guiThread, std::wstring caption, int answer,
                                       std::function<bool()> beforeAnswer)
    : m_guiThread(guiThread),
      m_caption(std::move(caption)),
      m_answer(answer),
      m_beforeAnswer(std::move(beforeAnswer)),
      m_thread([this] { Run(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    m_bQuit = true;
    // The flag ends either polling loop within about kPollMs, and join must come before the
    // members the thread reads are destroyed.
    m_thread.join();
}

std::wstring MessageBoxAnswerer::Text() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_text;
}

namespace {
struct BoxSearch {
    int answer;
    const std::wstring* caption;
    HWND found;
};

// An enumeration callback has the system's calling convention, which a lambda cannot name.
BOOL CALLBACK MatchBox(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<BoxSearch*>(lp);
    if (!::IsWindowVisible(wnd) || !::GetDlgItem(wnd, s->answer) || !::GetDlgItem(wnd, kMessageTextId))
        return TRUE;
    if (WindowText(wnd) != *s->caption) return TRUE;
    s->found = wnd;
    // FALSE stops the enumeration at the first match.
    return FALSE;
}
}  // namespace

HWND MessageBoxAnswerer::FindBox() const {
    BoxSearch search{m_answer, &m_caption, nullptr};
    ::EnumThreadWindows(m_guiThread, &MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void MessageBoxAnswerer::Run() {
    const ULONGLONG deadline = ::GetTickCount64() + kGiveUpMs;
    HWND box = nullptr;
    while (!m_bQuit && !box && ::GetTickCount64() < deadline) {
        box = FindBox();
        if (!box) ::Sleep(kPollMs);
    }
    if (!box) return;
    m_hBox = box;
    m_bFound = true;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_text = WindowText(::GetDlgItem(box, kMessageTextId));
    }
    while (!m_bQuit && m_beforeAnswer && !m_beforeAnswer() && ::GetTickCount64() < deadline) ::Sleep(kPollMs);
    // The condition is asked once more after the loop, so this is false when the deadline or the
    // quit flag ended the wait; the click is posted either way.
    m_bConditionHeld = !m_beforeAnswer || m_beforeAnswer();
    // What a click on the button makes it send to the box.
    HWND button = ::GetDlgItem(box, m_answer);
    // Posting rather than sending leaves the click to the GUI thread's modal loop to deliver, and
    // this thread does not wait for it.
    m_bAnswered = ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button)) != FALSE;
}

}  // namespace dirvista_tests
