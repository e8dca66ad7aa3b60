/*
 * Implements the message-sending bodies of the control wrappers declared in Controls.h, each
 * building the Win32 structure a message expects and sending it to the wrapped window. Text reads
 * grow their buffer until the text fits, so no name, label or cell is cut silently. The Native row
 * calls go through SendNative instead of SendMessage, and CellText serves both paths. CImageList
 * keeps the handle it hands out in m_list and, only when it owns the list, also in m_owned.
 */
#include "framework/Controls.h"

#include <algorithm>
#include <vector>

namespace fw {

// Works in long long so high - low and each step cannot overflow int. An empty range or a zero
// step leaves the bar where it is. With range 0..100 and step 10, pos 95 goes to 105, past high,
// and wraps to 0 + 105 % 100 = 5. With step -10, pos 3 goes to -7 and wraps to 100 - 7 % 100 = 93.
int SteppedProgressPosition(int pos, int low, int high, int step, size_t steps) {
    const long long span = static_cast<long long>(high) - low;
    if (span <= 0 || step == 0) return pos;
    long long at = pos;
    for (size_t i = 0; i < steps; ++i) {
        at += step;
        if (at > high) at = low + (at - low) % span;
        else if (at < low) at = high - (low - at) % span;
    }
    return static_cast<int>(at);
}

// Reads the bar's range and step from the control itself, so the result matches what the control
// would do with PBM_STEPIT, then moves the bar with a single SetPos.
int CProgressCtrl::StepIt(size_t steps) const {
    const int before = GetPos();
    if (steps == 0) return before;
    PBRANGE range{};
    // The PBRANGE structure receives both ends of the range.
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const int step = static_cast<int>(SendMessage(PBM_GETSTEP));
    SetPos(SteppedProgressPosition(before, range.iLow, range.iHigh, step, steps));
    return before;
}

// A bad index gives CB_ERR and an empty string. The buffer has one extra unit for the terminator,
// which the resize removes.
std::wstring CComboBox::GetLBText(int index) const {
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The list is attached as owned; when creation fails, m_list stays null and the result is false.
bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    Attach(ImageList_Create(cx, cy, flags, initial, grow), true);
    return m_list != nullptr;
}

// A borrowed list is kept only in m_list, with m_owned empty.
void CImageList::Attach(HIMAGELIST list, bool owned) {
    m_owned.Reset(owned ? list : nullptr);
    m_list = list;
}

// The caller takes the handle, and m_list is left null.
HIMAGELIST CImageList::Detach() {
    m_owned.Release();
    return std::exchange(m_list, nullptr);
}

void CImageList::DeleteImageList() {
    m_owned.Reset();
    m_list = nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const std::wstring& text, int image, int selectedImage,
                                HTREEITEM parent, HTREEITEM after) const {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(insert);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTW& insert) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    TVITEMW tv{};
    tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tv.hItem = item;
    if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return FALSE;
    return tv.cChildren != 0;
}

// Doubles the buffer while the text fills it. A 300-unit label fills the 260 buffer with 259
// units, and 259 + 1 is not under 260, so the loop retries with 520, where 301 < 520 returns it.
// It stops at 32768 whatever the length, and a failed TVM_GETITEMW gives an empty string.
std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Tree item texts here are folder names and drive labels: 260 units is enough, but
    // grow until the text fits so a long label is never cut silently.
    for (size_t size = 260;; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        TVITEMW tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = buffer.data();
        tv.cchTextMax = static_cast<int>(size);
        if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return {};
        const std::wstring text(tv.pszText);
        if (text.size() + 1 < size || size >= 32768) return text;
    }
}

int CListCtrl::InsertColumn(int index, const std::wstring& heading, int format, int width) const {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(heading.c_str());
    column.iSubItem = index;
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::InsertItem(int index, const std::wstring& text, int image) const {
    LVITEMW item{};
    // LVIF_IMAGE is set only for an image index of 0 or more, so the default -1 inserts a row
    // without an image.
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.iImage = image;
    return InsertItem(item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, const std::wstring& text) const {
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

std::wstring CListCtrl::GetItemText(int index, int subItem) const { return CellText(index, subItem, false); }

std::wstring CListCtrl::NativeCellText(int row, int column) const { return CellText(row, column, true); }

// The first pass uses the stack buffer and later passes use a heap buffer twice as large. The
// length that comes back is how many units were copied, so a length of size - 1 means the text may
// have been cut and the loop tries again.
std::wstring CListCtrl::CellText(int row, int column, bool native) const {
    // Most cells hold a name or a path, which fit the first buffer; grow until the text
    // fits so a long one is never cut silently.
    wchar_t small[MAX_PATH];
    std::vector<wchar_t> large;
    for (size_t size = MAX_PATH;; size *= 2) {
        wchar_t* buffer = small;
        if (size > MAX_PATH) {
            large.assign(size, L'\0');
            buffer = large.data();
        }
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = static_cast<int>(size);
        const WPARAM index = static_cast<WPARAM>(row);
        const LPARAM lp = reinterpret_cast<LPARAM>(&item);
        const LRESULT length = native ? SendNative(LVM_GETITEMTEXTW, index, lp) : SendMessage(LVM_GETITEMTEXTW, index, lp);
        if (static_cast<size_t>(length) + 1 < size || size >= 32768)
            return std::wstring(item.pszText, static_cast<size_t>(length));
    }
}

// An empty buffer sends nothing. The terminator is written first, so a row that cannot be read
// reads as empty. cchTextMax is clamped to the largest int.
size_t CListCtrl::NativeReadCell(int row, int column, std::span<wchar_t> buffer) const {
    if (buffer.empty()) return 0;
    buffer[0] = L'\0';
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(std::min<size_t>(buffer.size(), 0x7FFFFFFF));
    return static_cast<size_t>(
        SendNative(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::NativeSetCell(int row, int column, const wchar_t* text) const {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(
        SendNative(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::NativeInsertRow(int index, const wchar_t* text) const {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text);
    return NativeInsertItem(item);
}

BOOL CListCtrl::SetItemData(int index, LPARAM data) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = data;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

// A row that cannot be read gives 0, the same as a row whose data is 0.
LPARAM CListCtrl::GetItemData(int index) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return item.lParam;
}

// With index -1, the list view applies the state to every row.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) const {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

}  // namespace fw
