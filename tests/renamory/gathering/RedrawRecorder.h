#pragma once
// Records the WM_SETREDRAW messages a window is sent, from a subclass put on top of the
// window while the recorder lives.
#include "framework/Win32.h"

#include <vector>

namespace gathering_test {

class RedrawRecorder {
public:
    explicit RedrawRecorder(HWND wnd) : m_wnd(wnd) {
        ::SetWindowSubclass(wnd, &Proc, kId, reinterpret_cast<DWORD_PTR>(this));
    }
    ~RedrawRecorder() {
        if (::IsWindow(m_wnd)) ::RemoveWindowSubclass(m_wnd, &Proc, kId);
    }
    RedrawRecorder(const RedrawRecorder&) = delete;
    RedrawRecorder& operator=(const RedrawRecorder&) = delete;

    // The wParam of each WM_SETREDRAW, in order.
    const std::vector<WPARAM>& Seen() const { return m_seen; }
    // Drawing was turned off at some point and is on again now.
    bool HeldAndGivenBack() const {
        return !m_seen.empty() && m_seen.front() == FALSE && m_seen.back() != FALSE;
    }
    void Clear() { m_seen.clear(); }

private:
    static constexpr UINT_PTR kId = 0x5EDA;
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
        if (msg == WM_SETREDRAW) reinterpret_cast<RedrawRecorder*>(data)->m_seen.push_back(wp);
        return ::DefSubclassProc(wnd, msg, wp, lp);
    }

    HWND m_wnd;
    std::vector<WPARAM> m_seen;
};

}  // namespace gathering_test
