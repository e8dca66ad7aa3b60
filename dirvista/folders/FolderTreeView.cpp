/*
 * A tree control of drives and their folders that fills itself lazily. The drives are read on
 * first focus, each item's subfolders are read through DirectoryReader, and every expand or
 * collapse re-reads the level below the item's children. Items hold only names, and paths are
 * rebuilt by joining item texts up the parent chain with backslashes. Under a root "C:\" this
 * gives the doubled form "C:\\Name" that FolderPaths and ShellFolderPath expect. The lookups by
 * path compare these joined strings.
 */
#include "dirvista/folders/FolderTreeView.h"

#include "framework/Dpi.h"

#include "dirvista/folders/DirectoryReader.h"
#include "dirvista/folders/FolderSizeWalk.h"
#include "dirvista/folders/FolderTreeIcons.h"

#include <cwchar>
#include <string>

namespace dirvista {

namespace {
HTREEITEM FindChildNamed(const fw::CTreeCtrl& tree, HTREEITEM parent, const std::wstring& name) {
    // A null parent searches the top-level items, the drive roots.
    HTREEITEM child = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    for (; child; child = tree.GetNextSiblingItem(child)) {
        // File names compare without case on Windows.
        if (_wcsicmp(tree.GetItemText(child).c_str(), name.c_str()) == 0) return child;
    }
    return nullptr;
}
}  // namespace

// "C:\\Windows\System32" yields the root "C:\" and the names {"Windows", "System32"}. Empty
// pieces, such as the one between doubled separators, are skipped. "D:" yields "D:\" with no
// names; a path without a colon at index 1 yields nothing.
std::optional<FolderPathParts> SplitFolderPath(const std::wstring& path) {
    if (path.size() < 2 || path[1] != L':') return std::nullopt;
    FolderPathParts parts;
    parts.root = path.substr(0, 2) + L'\\';
    size_t start = 2;
    // The bound is <= so that the last piece, which runs to the end, is still read; start then
    // passes size() and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        if (end > start) parts.names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

CFolderTreeView::~CFolderTreeView() {
    // The image list goes first; the tree must not be left pointing at it.
    if (m_hWnd && ::IsWindow(m_hWnd) && m_imageList.GetSafeHandle()) SetImageList(nullptr);
    m_imageList.DeleteImageList();
}

bool CFolderTreeView::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnMessage<&CFolderTreeView::OnSetFocus>(WM_SETFOCUS),
        fw::OnReflectNotify<&CFolderTreeView::OnItemExpanding>(TVN_ITEMEXPANDINGW),
    };
    // The class's own handlers are tried first; unhandled messages fall through to the base tree
    // control.
    return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
           fw::CTreeCtrl::OnWndMsg(msg, wp, lp, result);
}

// The drives are read when the tree is first focused, which is when its dialog first
// shows; the focus message itself then gets its default processing.
bool CFolderTreeView::OnSetFocus(WPARAM, LPARAM, LRESULT&) {
    if (m_bDrivesPending) {
        FillDrives();
        m_bDrivesPending = false;
    }
    return false;
}

BOOL CFolderTreeView::FillDrives() {
    const std::wstring iconLibrary = ShellIconLibrary();
    const int iconSide = fw::ScaleForDpi(16, fw::WindowDpi(m_hWnd));
    m_imageList.Create(iconSide, iconSide, ILC_COLOR32 | ILC_MASK, 16, 16);
    AppendFolderTreeIcons(m_imageList, iconLibrary);
    SetImageList(m_imageList, TVSIL_NORMAL);

    DWORD drives = ::GetLogicalDrives();
    // Bit 0 is A. Shifting right stops the loop once no higher drive remains, and 26 caps it at Z:
    // a mask of 0b1100 gives C and D.
    for (int bit = 0; drives != 0 && bit < 26; ++bit, drives >>= 1) {
        if (!(drives & 1)) continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + bit), L':', L'\\', L'\0'};
        const int image = ImageForDriveType(::GetDriveTypeW(root));
        HTREEITEM item = InsertItem(root, image, image, TVI_ROOT, TVI_LAST);
        // Each drive's subfolders are inserted at once, so a drive already shows whether it can be
        // expanded.
        if (item) InsertChildFolders(item, root);
    }
    return TRUE;
}

BOOL CFolderTreeView::InsertChildFolders(HTREEITEM parent, const wchar_t* folderPath) {
    if (!folderPath) return FALSE;
    // Read access only: a folder the user may read but not change still shows its subfolders.
    DirectoryReader reader;
    // A folder that cannot be opened gets no children and reports FALSE.
    if (!reader.Open(folderPath)) return FALSE;
    while (const DirectoryEntry* entry = reader.Next()) {
        // Reparse points to directories have the directory attribute and are listed like folders.
        if (entry->IsSelfOrParent() || !entry->IsDirectory()) continue;
        InsertItem(std::wstring(entry->Name()), kImageFolder, kImageFolder, parent, TVI_LAST);
    }
    return TRUE;
}

ULONGLONG CFolderTreeView::GetFolderSize(const wchar_t* folderPath,
                                         const fw::CProgressCtrl* progress,
                                         FolderWalkControl* control) {
    return MeasureFolderSize(folderPath, progress ? progress->m_hWnd : nullptr, control);
}

// Every expand and every collapse re-reads the subfolders of the item's children, so the
// tree stays one level ahead of what is open and follows changes on disk. The action is
// not examined, and the item's own children are kept: they were read with its parent.
void CFolderTreeView::OnItemExpanding(const NMTREEVIEWW& notification) {
    RefreshLevelBelow(notification.itemNew.hItem);
}

void CFolderTreeView::RefreshLevelBelow(HTREEITEM item) {
    if (!item || !ItemHasChildren(item)) return;
    for (HTREEITEM child = GetChildItem(item); child;) {
        // The next sibling is taken before the child's subtree is changed.
        HTREEITEM next = GetNextSiblingItem(child);
        const std::wstring path = GetItemPath(*this, child);
        if (ItemHasChildren(child)) {
            // A failed delete stops the loop; otherwise the same grandchild would be returned
            // again forever.
            while (HTREEITEM grandchild = GetChildItem(child)) {
                if (!DeleteItem(grandchild)) break;
            }
        }
        InsertChildFolders(child, path.c_str());
        child = next;
    }
}

void CFolderTreeView::FillDrivesIfPending() {
    if (!m_bDrivesPending) return;
    ::SetFocus(m_hWnd);
    if (m_bDrivesPending) SendMessage(WM_SETFOCUS);
}

// Each ancestor is expanded before its children are searched, which also refreshes the level below
// them. The result is null when any name along the path is not found.
HTREEITEM CFolderTreeView::ExpandAncestors(const FolderPathParts& path) {
    HTREEITEM item = FindChildNamed(*this, nullptr, path.root);
    for (const std::wstring& name : path.names) {
        if (!item) break;
        Expand(item, TVE_EXPAND);
        item = FindChildNamed(*this, item, name);
    }
    return item;
}

// This searches only down branches whose joined path is a proper prefix followed by a separator,
// and compares with case, unlike FindChildNamed. For "C:\\Win", the root "C:\" is such a prefix,
// and its child "Win" joins to "C:\" + "\" + "Win", which matches.
HTREEITEM CFolderTreeView::FindItemByPath(const std::wstring& path) const {
    if (!m_hWnd) return nullptr;
    HTREEITEM item = GetRootItem();
    std::wstring itemPath;
    std::wstring prefix;  // the path of the current item's parent
    while (item) {
        itemPath = prefix.empty() ? GetItemText(item) : prefix + L'\\' + GetItemText(item);
        if (itemPath == path) return item;
        const bool bAncestor = path.size() > itemPath.size() + 1 && path.starts_with(itemPath) &&
                               path[itemPath.size()] == L'\\';
        if (bAncestor) {
            prefix = itemPath;
            item = GetChildItem(item);
        } else {
            item = GetNextSiblingItem(item);
        }
    }
    return nullptr;
}

HTREEITEM CFolderTreeView::FindChildByPath(HTREEITEM parent, const std::wstring& path) const {
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        if (GetItemPath(*this, child) == path) return child;
    }
    return nullptr;
}

std::vector<std::wstring> CFolderTreeView::ChildPaths(HTREEITEM item) const {
    std::vector<std::wstring> paths;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        paths.push_back(GetItemPath(*this, child));
    return paths;
}

// After the item's children are replaced, it is expanded only when some were found. Their own
// children are then read, so each new child shows whether it can be expanded.
void CFolderTreeView::ReloadLevel(HTREEITEM item, const std::wstring& folderPath) {
    while (HTREEITEM child = GetChildItem(item)) {
        if (!DeleteItem(child)) break;
    }
    InsertChildFolders(item, folderPath.c_str());
    if (GetChildItem(item)) Expand(item, TVE_EXPAND);
    RefreshLevelBelow(item);
}

// A separator is added even after a root's trailing backslash: "C:\" and "Windows" give
// "C:\\Windows".
std::wstring GetItemPath(const fw::CTreeCtrl& tree, HTREEITEM item) {
    std::wstring path;
    for (; item; item = tree.GetParentItem(item)) {
        if (!path.empty()) path.insert(0, 1, L'\\');
        path.insert(0, tree.GetItemText(item));
    }
    return path;
}

}  // namespace dirvista
