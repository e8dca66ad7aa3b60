/*
 * Turns the list's rows into tab-separated lines and copies them to the clipboard as Unicode text.
 */
#include "dirvista/RowExport.h"

#include <cstring>

namespace dirvista {

namespace {
void AppendRow(std::wstring& text, const fw::CListCtrl& list, int row) {
    text += list.GetItemText(row, 0);
    text += L'\t';
    text += list.GetItemText(row, 1);
    text += L"\r\n";
}
}  // namespace

std::wstring RowsAsText(const fw::CListCtrl& list) {
    std::wstring text = kRowTextHeading;
    text += L"\r\n";
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    // With no row selected, every row is taken in display order.
    if (row < 0) {
        const int count = list.GetItemCount();
        for (int i = 0; i < count; ++i) AppendRow(text, list, i);
        return text;
    }
    for (; row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) AppendRow(text, list, row);
    return text;
}

bool PutTextOnClipboard(HWND owner, const std::wstring& text) {
    // The terminating null is copied too: 10 characters take 22 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    if (void* target = ::GlobalLock(block)) {
        std::memcpy(target, text.c_str(), bytes);
        ::GlobalUnlock(block);
    } else {
        ::GlobalFree(block);
        return false;
    }
    // Until SetClipboardData succeeds the block is still ours, so each failure frees it.
    if (!::OpenClipboard(owner)) {
        ::GlobalFree(block);
        return false;
    }
    ::EmptyClipboard();
    // Once placed, the block belongs to the clipboard.
    const bool bPlaced = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    ::CloseClipboard();
    // A refused block stays ours and is freed here.
    if (!bPlaced) ::GlobalFree(block);
    return bPlaced;
}

}  // namespace dirvista
