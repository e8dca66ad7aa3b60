/*
 * Finds a window's dots per inch and scales sizes written for 96 DPI to it. It uses
 * GetDpiForWindow where user32 exports it, and the screen DC's LOGPIXELSY otherwise.
 */
#include "framework/Dpi.h"

#include "framework/Gdi.h"

namespace fw {

namespace {
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Windows 10 (1607) and later; looked up so that the programs still start on Windows 7.
GetDpiForWindowFunction GetDpiForWindowIfAny() {
    // The lookup runs once, on the first call; the result is null where user32 has no such export.
    static const GetDpiForWindowFunction function = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}
}  // namespace

UINT WindowDpi(HWND wnd) {
    if (wnd) {
        if (const GetDpiForWindowFunction getDpiForWindow = GetDpiForWindowIfAny()) {
            // A zero answer, such as for an invalid window, falls through to the screen's value.
            if (const UINT dpi = getDpiForWindow(wnd)) return dpi;
        }
    }
    const WindowDcHandle screen = GetWindowDc(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen.Get().dc, LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : 96u;
}

int ScaleForDpi(int pixelsAt96, UINT dpi) {
    // MulDiv rounds: 13 px at 144 DPI is 13*144/96 = 19.5, which gives 20. A dpi of zero counts as
    // 96.
    return ::MulDiv(pixelsAt96, static_cast<int>(dpi ? dpi : 96u), 96);
}

}  // namespace fw
