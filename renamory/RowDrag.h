#pragma once
// Rows dragged out of the batch renamer's file list to other programs.
#include "framework/Controls.h"
#include "renamory/gathering/BeginDragFiles.h"

#include <string>
#include <vector>

namespace renamory {

// The drag loop of rows dragged out of the file list: the platform's unless tests install
// their own. Returns the one it replaces; an empty function restores the platform's.
DragLoop SetRowDragLoop(DragLoop loop);

// A row as it read before it left the list.
struct RowPaths {
    std::wstring currentPath;
    std::wstring newPath;
};

// Runs the drag of the selected rows (LVN_BEGINDRAG) through the installed drag loop and
// returns the rows that left the list, so that their pairs can leave with them.
std::vector<RowPaths> DragRowsOut(const fw::CListCtrl& list, const NMLISTVIEW* notification, LRESULT* result);

}  // namespace renamory
