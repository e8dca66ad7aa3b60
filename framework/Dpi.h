#pragma once
// Pixels at the resolution of the window they are drawn in. Sizes written for 96 dots per
// inch (the 100 % setting) grow with the screen's setting: 1.5 times at 150 %, twice at 200 %.
#include "framework/Win32.h"

namespace fw {

// The dots per inch of the monitor `wnd` is on (its own setting where the system keeps one per
// window); the screen's setting where the system has no per-window value or `wnd` is null.
UINT WindowDpi(HWND wnd);

// `pixelsAt96` pixels at `dpi` dots per inch, rounded to the nearest pixel.
int ScaleForDpi(int pixelsAt96, UINT dpi);

}  // namespace fw
