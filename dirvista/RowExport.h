#pragma once
// The subfolder list as text for other programs: one line per row, the columns separated by
// tabs, under a heading line, so that a paste into a spreadsheet gives the list's columns.
#include "framework/Controls.h"

#include <string>

namespace dirvista {

inline constexpr wchar_t kRowTextHeading[] = L"Folder\tSize (KBytes)";

// The selected rows of `list`, or all its rows when none is selected, in the list's current
// order, with the texts the list shows; each line, the heading's too, ends with "\r\n".
std::wstring RowsAsText(const fw::CListCtrl& list);

// Replaces the clipboard's content by `text` (CF_UNICODETEXT). False when the clipboard is
// held by another window or the memory cannot be had; the clipboard is then left as it was.
bool PutTextOnClipboard(HWND owner, const std::wstring& text);

}  // namespace dirvista
