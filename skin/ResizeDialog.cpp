/*
 * Keeps a dialog's controls in place as its client area changes size. Each anchor gives, for each
 * edge, the fraction of the width or height change that the edge follows. CaptureAnchor stores the
 * control's rectangle as it would be at the first client size, and ApplyLayout, run from OnSize,
 * adds the scaled change back. OnInitDialog records that first size, adds the size grip and
 * captures anchors added earlier. OnGetMinMaxInfo turns a minimum client size into a minimum
 * window size.
 */
#include "skin/ResizeDialog.h"

#include <cmath>

CResizeDialog::CResizeDialog(UINT templateId, HWND parent, UINT layoutFlags)
    : fw::CDialog(templateId, parent), m_layoutFlags(layoutFlags) {}

BOOL CResizeDialog::OnInitDialog() {
    const BOOL result = fw::CDialog::OnInitDialog();
    const RECT client = GetClientRect();
    // Every later offset is measured against this size, so it is taken once, before any resize.
    m_originalClient = {client.right - client.left, client.bottom - client.top};
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    m_hSizeGrip = ::CreateWindowExW(0, L"SCROLLBAR", L"",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP |
                                        SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                    client.right - grip, client.bottom - grip, grip, grip, m_hWnd,
                                    nullptr, nullptr, nullptr);
    // The grip stays below every control in the tab and paint order.
    ::SetWindowPos(m_hSizeGrip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Anchors added before the window existed could not be captured in AddAnchor, so they are
    // captured here.
    for (Anchor& anchor : m_anchors) CaptureAnchor(anchor);
    return result;
}

void CResizeDialog::AddAnchor(UINT id, double left, double top, double right, double bottom) {
    Anchor anchor{id, left, top, right, bottom, {}, false};
    if (m_hWnd) CaptureAnchor(anchor);
    m_anchors.push_back(anchor);
}

void CResizeDialog::CaptureAnchor(Anchor& anchor) const {
    HWND control = GetDlgItem(static_cast<int>(anchor.id));
    if (!control) return;
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // Taken relative to the first client size, however the window is sized right now.
    const RECT client = GetClientRect();
    const int dx = (client.right - client.left) - m_originalClient.cx;
    const int dy = (client.bottom - client.top) - m_originalClient.cy;
    // Taking off the current offset lets an anchor be added while the dialog is already resized: a
    // control at left 150, with left fraction 0.5 and dx 100, is stored at 150 - 50 = 100.
    anchor.original = {rect.left - static_cast<LONG>(std::lround(anchor.left * dx)),
                       rect.top - static_cast<LONG>(std::lround(anchor.top * dy)),
                       rect.right - static_cast<LONG>(std::lround(anchor.right * dx)),
                       rect.bottom - static_cast<LONG>(std::lround(anchor.bottom * dy))};
    anchor.captured = true;
}

void CResizeDialog::SetMinClientSize(int width, int height) { m_minClient = {width, height}; }

void CResizeDialog::ApplyLayout(int clientWidth, int clientHeight) {
    // Positions come from the original rectangles and the whole change of size, so that
    // rounding never accumulates over many small size steps.
    const int dx = clientWidth - m_originalClient.cx;
    const int dy = clientHeight - m_originalClient.cy;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_anchors.size()) + 1);
    for (const Anchor& anchor : m_anchors) {
        HWND control = GetDlgItem(static_cast<int>(anchor.id));
        // An anchor whose control was missing at capture has no original rectangle, so its control
        // is left where it is.
        if (!control || !anchor.captured) continue;
        const RECT& o = anchor.original;
        // With a fraction of 1.0 an edge moves by the whole change, and with 0 it stays put. For
        // o.left 100, fraction 0.5 and dx 7, left is 100 + lround(3.5) = 104.
        const LONG left = o.left + static_cast<LONG>(std::lround(anchor.left * dx));
        const LONG top = o.top + static_cast<LONG>(std::lround(anchor.top * dy));
        const LONG right = o.right + static_cast<LONG>(std::lround(anchor.right * dx));
        const LONG bottom = o.bottom + static_cast<LONG>(std::lround(anchor.bottom * dy));
        // Once DeferWindowPos returns null, the remaining controls are skipped and
        // EndDeferWindowPos is not called.
        if (batch)
            batch = ::DeferWindowPos(batch, control, nullptr, left, top, right - left, bottom - top,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) ::EndDeferWindowPos(batch);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CResizeDialog::PlaceSizeGrip(int clientWidth, int clientHeight, bool visible) {
    if (!m_hSizeGrip) return;
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    ::SetWindowPos(m_hSizeGrip, nullptr, clientWidth - grip, clientHeight - grip, grip, grip,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hSizeGrip, visible ? SW_SHOW : SW_HIDE);
}

void CResizeDialog::OnSize(UINT type, int cx, int cy) {
    // The size reported for a minimised window is not one to lay the controls out for.
    if (type == SIZE_MINIMIZED) return;
    ApplyLayout(cx, cy);
    // The grip is hidden while the window is maximised, since it cannot be resized from its corner
    // then.
    PlaceSizeGrip(cx, cy, type != SIZE_MAXIMIZED);
}

void CResizeDialog::OnGetMinMaxInfo(MINMAXINFO& info) {
    // When both minimums are zero, the system's tracking size is left alone. AdjustWindowRectEx
    // adds the frame for the current styles, with no menu counted.
    if (m_minClient.cx > 0 || m_minClient.cy > 0) {
        RECT frame{0, 0, m_minClient.cx, m_minClient.cy};
        ::AdjustWindowRectEx(&frame, GetStyle(),
                             FALSE, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
        info.ptMinTrackSize.x = frame.right - frame.left;
        info.ptMinTrackSize.y = frame.bottom - frame.top;
    }
}

bool CResizeDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnSize<&CResizeDialog::OnSize>(),
        fw::OnGetMinMaxInfo<&CResizeDialog::OnGetMinMaxInfo>(),
    };
    return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
           fw::CDialog::OnWndMsg(msg, wp, lp, result);
}
