#pragma once
// The tree of drives and folders (the viewer's left pane). It fills itself with the drives
// and their first-level folders the first time it gets the focus, and it always holds one
// level more than the user has opened: expanding or collapsing an item re-reads, from
// disk, the subfolders of each of that item's children. Only folders appear, never files;
// items carry only a text and an image.
#include "framework/Controls.h"

#include <optional>
#include <string>
#include <vector>

namespace dirvista {

class FolderWalkControl;

// A folder path split into its drive root ("C:\") and the names of the folders below it.
struct FolderPathParts {
    std::wstring root;
    std::vector<std::wstring> names;
};

// Splits "C:\a\b" (or the tree's form "C:\\a\b"); nothing when it starts with no drive.
std::optional<FolderPathParts> SplitFolderPath(const std::wstring& path);

class CFolderTreeView : public fw::CTreeCtrl {
public:
    CFolderTreeView() = default;
    ~CFolderTreeView() override;

    // Builds the image list and inserts every drive of GetLogicalDrives in letter order,
    // each with its first level of folders. Returns true.
    BOOL FillDrives();

    // Appends one child item under `parent` per subfolder of `folderPath`, in the order the
    // file system lists them. False when the path is null or the folder cannot be listed.
    BOOL InsertChildFolders(HTREEITEM parent, const wchar_t* folderPath);

    // The size in bytes of the folder (see MeasureFolderSize); reads none of the tree's
    // state, so it may run on any thread. `progress` steps once per direct subfolder.
    static ULONGLONG GetFolderSize(const wchar_t* folderPath, const fw::CProgressCtrl* progress,
                                   FolderWalkControl* control = nullptr);

    // Re-reads, from disk, the subfolders of each child of `item`: what expanding or
    // collapsing the item does. Also for an item the tree no longer notifies when expanded
    // (it notifies only the first expansion of an item it expands on request).
    void RefreshLevelBelow(HTREEITEM item);

    bool AreDrivesPending() const { return m_bDrivesPending; }
    // Fills the tree now if it has not been focused yet, by focusing it as a user would.
    void FillDrivesIfPending();

    // The item of the folder `path`, found from its drive down; each ancestor on the way is
    // expanded (which the tree notifies). Null when a level is not in the tree.
    HTREEITEM ExpandAncestors(const FolderPathParts& path);
    // The item whose path (as GetItemPath builds it) is `path`, or null. Expands nothing.
    HTREEITEM FindItemByPath(const std::wstring& path) const;
    // The child of `parent` whose path is `path`, or null.
    HTREEITEM FindChildByPath(HTREEITEM parent, const std::wstring& path) const;
    // The paths of the children of `item`, in tree order.
    std::vector<std::wstring> ChildPaths(HTREEITEM item) const;
    // Reads the children of `item` (whose path is `folderPath`) anew from disk, expands it
    // when it has any, and the level below them too.
    void ReloadLevel(HTREEITEM item, const std::wstring& folderPath);

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    bool OnSetFocus(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnItemExpanding(const NMTREEVIEWW& notification);

    fw::CImageList m_imageList;
    bool m_bDrivesPending = true;
};

// The folder path of a tree item: the texts of the item and its ancestors from the root
// down, joined by one backslash each. A drive item's text ends in a backslash, so a folder
// directly below a drive reads C:\\Windows, and one below it C:\\Windows\System32; the
// drive item itself is C:\. Empty for a null item.
std::wstring GetItemPath(const fw::CTreeCtrl& tree, HTREEITEM item);

}  // namespace dirvista
