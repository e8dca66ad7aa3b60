#pragma once
// Holds a window's drawing (WM_SETREDRAW) while many changes go in, and repaints it once
// when the hold ends.
#include "framework/Win32.h"

#include <utility>

namespace fw {

class RedrawHold {
public:
    RedrawHold() = default;
    // Stops `wnd` drawing. When the hold ends, drawing is turned back on and the window
    // repainted with `repaint` (RedrawWindow flags).
    explicit RedrawHold(HWND wnd, UINT repaint = RDW_INVALIDATE | RDW_ERASE);
    ~RedrawHold() { Release(); }
    RedrawHold(RedrawHold&& other) noexcept
        : m_wnd(std::exchange(other.m_wnd, nullptr)), m_repaint(other.m_repaint) {}
    RedrawHold& operator=(RedrawHold&& other) noexcept;
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;

    // True while the window is held.
    explicit operator bool() const { return m_wnd != nullptr; }
    // Ends the hold now (nothing when none); a window already destroyed is left alone.
    void Release();

private:
    HWND m_wnd = nullptr;
    UINT m_repaint = 0;
};

}  // namespace fw
