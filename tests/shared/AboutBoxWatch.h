#pragma once
// Watches for this thread's About box while its modal loop runs, notes what it sees and
// closes it.
#include "framework/Win32.h"

#include <cwchar>

namespace testing_support {

// What the watch saw.
struct AboutBoxSeen {
    HWND mainWindow = nullptr;
    bool found = false;
    bool mainEnabled = true;
    HWND aboutOwner = nullptr;
    HICON aboutIcon = nullptr;
    int ticks = 0;
};

struct SeenWhileShown {
    static inline AboutBoxSeen seen;

    // Starts watching for the About box of `main` (the window it should disable).
    static bool Watch(HWND main) {
        seen = AboutBoxSeen{};
        seen.mainWindow = main;
        return ::SetTimer(nullptr, 0, 50, &Tick) != 0;
    }

    // The About box of this thread only: tests run alongside in other processes show theirs.
    static BOOL CALLBACK MatchAbout(HWND wnd, LPARAM lp) {
        wchar_t title[64] = {};
        ::GetWindowTextW(wnd, title, 64);
        if (std::wcscmp(title, L"About Orvana Dirvista") != 0) return TRUE;
        *reinterpret_cast<HWND*>(lp) = wnd;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND about = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &MatchAbout, reinterpret_cast<LPARAM>(&about));
        if (!about && ++seen.ticks < 200) return;  // not shown yet; give up after ten seconds
        ::KillTimer(nullptr, timer);
        if (!about) return;
        seen.found = true;
        seen.mainEnabled = ::IsWindowEnabled(seen.mainWindow) != FALSE;
        seen.aboutOwner = ::GetWindow(about, GW_OWNER);
        seen.aboutIcon = reinterpret_cast<HICON>(::SendMessageW(about, WM_GETICON, ICON_BIG, 0));
        ::PostMessageW(about, WM_CLOSE, 0, 0);
    }
};

}  // namespace testing_support
