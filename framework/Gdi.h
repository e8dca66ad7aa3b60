#pragma once
// Owners of GDI objects and device contexts, and guards of a DC's state.
#include "framework/Handles.h"

#include <utility>

namespace fw {

// A GDI object (brush, pen, font, bitmap, region), deleted with DeleteObject when its owner
// goes; the owner passes for the raw handle in GDI calls.
template <class H>
struct GdiObjectTraits : NullMeansNone<H, &::DeleteObject> {
    static constexpr bool kConvertsToHandle = true;
};
template <class H>
using GdiObject = UniqueHandle<GdiObjectTraits<H>>;

using CBrush = GdiObject<HBRUSH>;
using CPen = GdiObject<HPEN>;
using CFont = GdiObject<HFONT>;
using CBitmap = GdiObject<HBITMAP>;
using CRgn = GdiObject<HRGN>;

inline CBrush MakeSolidBrush(COLORREF color) { return CBrush(::CreateSolidBrush(color)); }
inline CPen MakePen(int style, int width, COLORREF color) {
    return CPen(::CreatePen(style, width, color));
}

// A memory DC of CreateCompatibleDC, deleted with DeleteDC.
using DcHandle = UniqueHandle<NullMeansNone<HDC, &::DeleteDC>>;

// A window's DC from GetDC, given back with ReleaseDC to the same window.
struct WindowDc {
    HWND window = nullptr;
    HDC dc = nullptr;
    bool operator==(const WindowDc&) const = default;
};
struct WindowDcTraits {
    using Handle = WindowDc;
    static constexpr bool kConvertsToHandle = false;
    static constexpr WindowDc Invalid() { return {}; }
    static void Close(WindowDc held) { ::ReleaseDC(held.window, held.dc); }
};
using WindowDcHandle = UniqueHandle<WindowDcTraits>;
// The DC of `window`'s client area (the screen's when null); empty when GetDC fails.
inline WindowDcHandle GetWindowDc(HWND window) {
    HDC dc = ::GetDC(window);
    return dc ? WindowDcHandle(WindowDc{window, dc}) : WindowDcHandle();
}

// Saves the whole state of a DC (selected objects, modes, colours, clipping, origins) and
// restores it when it goes.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~SavedDcState() {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Sets one attribute of a DC now and puts the value it had back when it goes. Set changes it
// again meanwhile; what is put back is still the value from before the guard. `Setter`
// returns the previous value, or `kFailed`, after which nothing is put back.
template <class Value, auto Setter, Value kFailed>
class DcAttributeGuard {
public:
    DcAttributeGuard(HDC dc, Value value) : m_dc(dc), m_previous(Setter(dc, value)) {}
    ~DcAttributeGuard() {
        if (m_previous != kFailed) Setter(m_dc, m_previous);
    }
    DcAttributeGuard(const DcAttributeGuard&) = delete;
    DcAttributeGuard& operator=(const DcAttributeGuard&) = delete;

    void Set(Value value) const { Setter(m_dc, value); }
    Value Previous() const { return m_previous; }

private:
    HDC m_dc;
    Value m_previous;
};

using BkModeGuard = DcAttributeGuard<int, &::SetBkMode, 0>;
using TextColorGuard = DcAttributeGuard<COLORREF, &::SetTextColor, CLR_INVALID>;
using DcBrushColorGuard = DcAttributeGuard<COLORREF, &::SetDCBrushColor, CLR_INVALID>;

// Selects an object into a DC and puts the previous one back when it goes, so that the
// object is never deleted while still selected.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(obj ? ::SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() {
        if (m_old) ::SelectObject(m_dc, m_old);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    HGDIOBJ Previous() const { return m_old; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A device context. The base borrows its handles; CreateCompatibleDC makes it own the
// output context, which is then deleted with the object.
class CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc) : m_hDC(dc), m_hAttribDC(dc) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    bool IsPrinting() const { return m_bPrinting != FALSE; }

    // Creates a memory DC compatible with `reference` (the screen when null) and owns it.
    bool CreateCompatibleDC(HDC reference);
    void Attach(HDC dc, bool owned = false);
    HDC Detach();

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

private:
    // Set when the object owns m_hDC.
    DcHandle m_ownedDC;
};

// BeginPaint/EndPaint for one WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND wnd);
    ~CPaintDC() override;
    const PAINTSTRUCT& Paint() const { return m_ps; }

private:
    HWND m_wnd;
    PAINTSTRUCT m_ps{};
};

// GetDC/ReleaseDC of a window's client area.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND wnd);
    ~CClientDC() override;

private:
    WindowDcHandle m_windowDC;
};

}  // namespace fw
