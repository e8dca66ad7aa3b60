#pragma once
// The list of the opened folder's subfolders (the "Map" pane, above the pie): one row per
// subfolder with its size in kilobytes, a small square in its slice's colour, and a
// FolderRow record behind it that the sort compares.
#include "dirvista/scan/FolderRow.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/RedrawHold.h"

#include <memory>
#include <string>
#include <vector>

namespace dirvista {

class CFolderList : public fw::CListCtrl {
public:
    // The "Folder" and "Size (KBytes)" columns and the row images, sized for the window's
    // DPI; sorting starts ascending.
    void Setup();
    // A new scan of `folderCount` subfolders: the rows go, and image k gets the colour of
    // slice k (the slices get the same colours as they come).
    void StartOver(size_t folderCount);
    // Inserts the row of subfolder `index` (of `folderCount`). The list does not draw
    // while rows go in, until ShowHeldRows or ReleaseHeldRows.
    void AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes);
    // Lets the list draw again and draws it now; false when it was drawing anyway.
    bool ShowHeldRows();
    // Lets the list draw again; its own painting draws the rows.
    void ReleaseHeldRows();
    // A header click: sorts by `column`, then flips the direction for the next click.
    void SortByColumn(int column);
    // Selects the row of the folder `path` and scrolls it into view. False when no row has
    // that path.
    bool SelectRowOfFolder(const std::wstring& path);
    // The list was not made to share its image lists: before it is destroyed it lets go of
    // the row images, which this object still owns.
    void DetachRowImages();

    HIMAGELIST RowImages() const { return m_rowImages.GetSafeHandle(); }
    // One record per row of the last scan, in the order the rows went in.
    const std::vector<std::unique_ptr<FolderRow>>& Rows() const { return m_rows; }

private:
    std::vector<std::unique_ptr<FolderRow>> m_rows;
    fw::CImageList m_rowImages;
    // Each row inserted into a list that redraws recomputes its scroll bars and repaints,
    // and a repaint of the list and its header costs more than a row; the rows that come in
    // a while go in together and are shown by one repaint.
    fw::RedrawHold m_hold;
};

}  // namespace dirvista
