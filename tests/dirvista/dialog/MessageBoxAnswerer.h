#pragma once
// Answers a real message box from a thread of its own, as a user would: it finds the box
// among the top-level windows of the thread that shows it, by its caption and by the button
// of the answer, and presses that button. Meanwhile the showing thread runs the box's own
// modal loop, which is what a seam that returns an answer at once never exercises.
#include "framework/Handles.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dirvista_tests {

class MessageBoxAnswerer {
public:
    // Watches the windows of `guiThread` for a box with `caption` and a button `answer`
    // (IDYES, IDNO, ...). Once the box is up, `beforeAnswer` (run on the answering thread)
    // is polled until it returns true; then the button is pressed. Gives up after 30 s.
    MessageBoxAnswerer(DWORD guiThread, std::wstring caption, int answer,
                       std::function<bool()> beforeAnswer = {});
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    bool Answered() const { return m_bAnswered.load(); }
    // Whether the box was seen at all.
    bool Found() const { return m_bFound.load(); }
    // The box's message text, as read from its window while it was up.
    std::wstring Text() const;
    // Whether `beforeAnswer` held before the 30 s ran out.
    bool ConditionHeld() const { return m_bConditionHeld.load(); }
    // True once the box was answered and its window is gone.
    bool BoxGone() const { return Answered() && !::IsWindow(m_hBox.load()); }

private:
    void Run();
    HWND FindBox() const;

    DWORD m_guiThread;
    std::wstring m_caption;
    int m_answer;
    std::function<bool()> m_beforeAnswer;
    std::atomic<bool> m_bAnswered{false};
    std::atomic<bool> m_bFound{false};
    std::atomic<bool> m_bConditionHeld{false};
    std::atomic<bool> m_bQuit{false};
    std::atomic<HWND> m_hBox{nullptr};
    mutable std::mutex m_mutex;
    std::wstring m_text;
    std::thread m_thread;
};

}  // namespace dirvista_tests
