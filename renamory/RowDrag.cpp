/*
 * Records the selected rows with both paths before handing the drag to the drag loop, then
 * inspects the list afterwards to tell which of them were removed. A seam lets a test install its
 * own loop; an empty one falls back to RunPlatformDragLoop.
 */
#include "renamory/RowDrag.h"

#include "framework/Seam.h"
#include "renamory/FileListRows.h"

#include <utility>

namespace renamory {
namespace {

using RowDragLoopSeam = fw::Seam<struct RowDragLoopTag, DragLoop>;

}  // namespace

DragLoop SetRowDragLoop(DragLoop loop) { return RowDragLoopSeam::Replace(std::move(loop)); }

std::vector<RowPaths> DragRowsOut(const fw::CListCtrl& list, const NMLISTVIEW* notification, LRESULT* result) {
    struct SelectedRow {
        int row;
        RowPaths paths;
    };
    std::vector<SelectedRow> selected;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1; row = list.GetNextItem(row, LVNI_SELECTED))
        selected.push_back({row, {ReadCell(list, row, kCurrentNameColumn), ReadCell(list, row, kModifiedNameColumn)}});
    const int rowsBefore = list.GetItemCount();
    const DragLoop& installed = RowDragLoopSeam::StandIn();
    ::OnBeginDragFiles(list, notification, result, installed ? installed : DragLoop(&RunPlatformDragLoop));
    std::vector<RowPaths> left;
    // An unchanged row count is taken to mean that nothing left.
    if (list.GetItemCount() == rowsBefore) return left;

    // Rows leave in place, so a selected row that stayed is found where it was, less the rows
    // above it that left.
    int gone = 0;
    for (SelectedRow& row : selected) {
        const int now = row.row - gone;
        // A row stayed only if its shifted position still exists, is still selected and still
        // shows the same current path; for example, with rows 2 and 5 selected and row 2 gone, row
        // 5 is looked for at 4.
        const bool stayed = now < list.GetItemCount() &&
                            (list.GetItemState(now, LVIS_SELECTED) & LVIS_SELECTED) != 0 &&
                            ReadCell(list, now, kCurrentNameColumn) == row.paths.currentPath;
        if (stayed) continue;
        ++gone;
        left.push_back(std::move(row.paths));
    }
    return left;
}

}  // namespace renamory
