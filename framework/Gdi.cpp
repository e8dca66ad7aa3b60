#include "framework/Gdi.h"

namespace fw {

bool CDC::CreateCompatibleDC(HDC reference) {
    Attach(::CreateCompatibleDC(reference), true);
    return m_hDC != nullptr;
}

void CDC::Attach(HDC dc, bool owned) {
    m_ownedDC.Reset(owned ? dc : nullptr);
    m_hDC = m_hAttribDC = dc;
}

HDC CDC::Detach() {
    m_ownedDC.Release();
    m_hAttribDC = nullptr;
    return std::exchange(m_hDC, nullptr);
}

CPaintDC::CPaintDC(HWND wnd) : m_wnd(wnd) {
    Attach(::BeginPaint(wnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_wnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(HWND wnd) : m_windowDC(GetWindowDc(wnd)) {
    Attach(m_windowDC.Get().dc);
}

// The base only borrows the handle; the owner gives it back after this.
CClientDC::~CClientDC() { Detach(); }

}  // namespace fw
