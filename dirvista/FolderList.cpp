/*
 * Holds one scan's subfolder rows. StartOver clears them, and AddRow inserts each row under a
 * redraw hold with a FolderRow record as its item data. ShowHeldRows or ReleaseHeldRows then lifts
 * that hold. Each item points into m_rows, which sorting and lookup by path read.
 */
#include "dirvista/FolderList.h"

#include "dirvista/scan/SliceImageStrip.h"
#include "framework/Dpi.h"

#include <cwchar>
#include <utility>

namespace dirvista {

namespace {
constexpr UINT kRowsRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;
}  // namespace

void CFolderList::Setup() {
    InsertColumn(0, L"Folder", LVCFMT_LEFT, 420);
    InsertColumn(1, L"Size (KBytes)", LVCFMT_RIGHT, 100);
    const int iconSide = fw::ScaleForDpi(16, fw::WindowDpi(m_hWnd));
    m_rowImages.Create(iconSide, iconSide, ILC_COLOR32 | ILC_MASK, 1, 1);
    g_sortDescending = false;
}

void CFolderList::StartOver(size_t folderCount) {
    // The rows go from the list before their records are freed.
    DeleteAllItems();
    m_rows.clear();
    m_rowImages.RemoveAll();
    // Image k is made for row k, since AddRow gives each row the image of its own index.
    AppendSliceImages(m_rowImages, folderCount);
    SetImageList(m_rowImages, LVSIL_SMALL);
}

void CFolderList::AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes) {
    // The first row after a release starts the hold, and later rows go in under it.
    if (!m_hold) m_hold = fw::RedrawHold(m_hWnd, kRowsRepaint);
    auto row = std::make_unique<FolderRow>(path, bytes);
    // The list makes room for all the rows at once rather than growing row by row.
    if (index == 0) SendMessage(LVM_SETITEMCOUNT, folderCount);
    // The record goes in with the row: one message less per row.
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = static_cast<int>(index);
    item.pszText = row->m_pszPath.get();
    item.iImage = static_cast<int>(index);
    item.lParam = reinterpret_cast<LPARAM>(row.get());
    const int inserted = InsertItem(item);
    if (inserted >= 0) {
        wchar_t kilobytes[32] = {};
        // The buffer is zeroed and writing stops at 31 characters, so the text stays terminated
        // even when cut short.
        _snwprintf(kilobytes, 31, L"%I64d", static_cast<long long>(FolderRow::KilobytesOf(bytes)));
        SetItemText(inserted, 1, kilobytes);
    }
    // The item's lParam points into this record, so the record must outlive the row.
    m_rows.push_back(std::move(row));
}

bool CFolderList::ShowHeldRows() {
    if (!m_hold) return false;
    m_hold.Release();
    RedrawWindow(RDW_UPDATENOW | RDW_ALLCHILDREN);
    return true;
}

void CFolderList::ReleaseHeldRows() { m_hold.Release(); }

void CFolderList::SortByColumn(int column) {
    SortItems(&CompareRows, column);
    // The flag flips after sorting, so each click sorts in the direction the previous click left.
    g_sortDescending = !g_sortDescending;
}

bool CFolderList::SelectRowOfFolder(const std::wstring& path) {
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        const auto* row = reinterpret_cast<const FolderRow*>(GetItemData(i));
        if (!row || path != row->m_pszPath.get()) continue;
        // Item -1 clears the selection on every row, so only the matching row ends up selected.
        SetItemState(-1, 0, LVIS_SELECTED);
        SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(i, FALSE);
        return true;
    }
    return false;
}

void CFolderList::DetachRowImages() {
    if (m_hWnd) SetImageList(nullptr, LVSIL_SMALL);
}

}  // namespace dirvista
