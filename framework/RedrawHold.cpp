/*
 * Turns a window's drawing off for the life of a hold, then back on with one repaint when the hold
 * is released, moved over or destroyed.
 */
#include "framework/RedrawHold.h"

namespace fw {

RedrawHold::RedrawHold(HWND wnd, UINT repaint) : m_wnd(wnd), m_repaint(repaint) {
    if (m_wnd) ::SendMessageW(m_wnd, WM_SETREDRAW, FALSE, 0);
}

RedrawHold& RedrawHold::operator=(RedrawHold&& other) noexcept {
    if (this != &other) {
        // Ends this object's own hold first, so its earlier window is not left without drawing.
        Release();
        m_wnd = std::exchange(other.m_wnd, nullptr);
        m_repaint = other.m_repaint;
    }
    return *this;
}

void RedrawHold::Release() {
    // Clearing m_wnd first makes a second Release do nothing.
    HWND wnd = std::exchange(m_wnd, nullptr);
    if (!wnd || !::IsWindow(wnd)) return;
    ::SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    if (m_repaint) ::RedrawWindow(wnd, nullptr, nullptr, m_repaint);
}

}  // namespace fw
