/*
 * Shows the rows' context menu on a list control and reports the chosen command along with the row
 * it applies to. ChooseRowCommand first works out the row and the screen point, either from the
 * selection for a keyboard request or by hit-testing a click. It then builds the two-item popup
 * and lets a chooser set through SetRowMenuChooser pick the command, or TrackPopupMenu when none
 * is set.
 */
#include "dirvista/RowMenu.h"

#include "framework/Seam.h"

#include <utility>

namespace dirvista {

namespace {
using RowMenuChooserSeam = fw::Seam<struct RowMenuChooserTag, RowMenuChooser>;
}  // namespace

RowMenuChooser SetRowMenuChooser(RowMenuChooser chooser) { return RowMenuChooserSeam::Replace(std::move(chooser)); }

RowMenuChoice ChooseRowCommand(const fw::CListCtrl& list, HWND owner, LPARAM lp) {
    RowMenuChoice choice;
    // The words go through short so that points on monitors left of or above the primary stay
    // negative: 0xFFF6 becomes -10, not 65526.
    POINT screen{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    if (lp == -1) {
        choice.row = list.GetNextItem(-1, LVNI_SELECTED);
        RECT rect{};
        // LVM_GETITEMRECT reads left as its input, so this asks for the label's rectangle. With no
        // selected row the rectangle stays near zero and the menu opens at the list's corner.
        rect.left = LVIR_LABEL;
        if (choice.row >= 0)
            list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(choice.row), reinterpret_cast<LPARAM>(&rect));
        screen = {rect.left, rect.bottom};
        ::ClientToScreen(list.m_hWnd, &screen);
    } else {
        LVHITTESTINFO hit{};
        hit.pt = screen;
        ::ScreenToClient(list.m_hWnd, &hit.pt);
        choice.row = static_cast<int>(list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // A hit beside every item, such as in empty space, still returns an index, so only a hit
        // on the item counts as a row.
        if (!(hit.flags & LVHT_ONITEM)) choice.row = -1;
        // A row already selected is left alone, so a right click inside a multiple selection keeps
        // the whole selection for Copy.
        if (choice.row >= 0 && !(list.GetItemState(choice.row, LVIS_SELECTED) & LVIS_SELECTED))
            list.SetItemState(choice.row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    HMENU menu = ::CreatePopupMenu();
    // Without a menu nothing is chosen, but the row is still reported.
    if (!menu) return {0, choice.row};
    ::AppendMenuW(menu, MF_STRING, IDM_COPY_ROWS, L"Copy");
    ::AppendMenuW(menu, MF_STRING | (choice.row < 0 ? MF_GRAYED : 0u), IDM_EXPLORE_ROW, L"Open in Explorer");
    // TPM_RETURNCMD returns the chosen ID, or 0 when the menu is dismissed, instead of posting
    // WM_COMMAND.
    choice.command = RowMenuChooserSeam::StandIn() ? RowMenuChooserSeam::StandIn()(menu, screen)
                               : static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                                    screen.x, screen.y, 0, owner, nullptr));
    ::DestroyMenu(menu);
    return choice;
}

}  // namespace dirvista
