#pragma once
// The context menu of the subfolder list's rows: "Copy" and "Open in Explorer".
#include "framework/Controls.h"

#include <functional>

// Commands of the rows' context menu.
enum DirvistaRowCommand : UINT {
    IDM_COPY_ROWS = 0x8101,
    IDM_EXPLORE_ROW = 0x8102,
};

namespace dirvista {

// How the menu is tracked: given the menu and a screen point, returns the chosen command
// (0 for none). Tests replace it; the previous one is returned (empty: TrackPopupMenu, as a
// user sees it).
using RowMenuChooser = std::function<UINT(HMENU menu, POINT screen)>;
RowMenuChooser SetRowMenuChooser(RowMenuChooser chooser);

struct RowMenuChoice {
    UINT command = 0;  // 0 when none was chosen
    int row = -1;      // the row the menu was for; -1 for none
};

// Shows the menu for a WM_CONTEXTMENU of `list` (`lp` as it came: -1 from the keyboard,
// which opens it for the selected row at its corner) and returns the choice. A right click
// on a row that is not selected selects it first, so that "Copy" copies it. "Open in
// Explorer" is greyed without a row.
RowMenuChoice ChooseRowCommand(const fw::CListCtrl& list, HWND owner, LPARAM lp);

}  // namespace dirvista
