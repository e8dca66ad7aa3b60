#pragma once
// What a scan changes in the window that shows it. ScanSession calls these on the window's
// own thread, in the order the worker measured, and never for a scan it no longer follows.
#include "framework/Win32.h"

#include <cstddef>
#include <string>

namespace dirvista {

class ScanView {
public:
    virtual ~ScanView() = default;

    // A scan took over: the last scan's pie and rows go, input is disabled and the progress
    // bar shows. `folderPath` is the scanned folder as the tree names it; `folderCount`
    // rows and slices will follow at most.
    virtual void OnScanStarted(const std::wstring& folderPath, size_t folderCount) = 0;
    // Subfolder `index` (of `folderCount`) measured `bytes`.
    virtual void AddSlice(size_t index, const std::wstring& path, ULONGLONG bytes) = 0;
    // Its row, with the same size. Rows may go in without being drawn until ShowNewRows or
    // the end of the scan.
    virtual void AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes) = 0;
    // The progress bar takes `steps` single steps at once.
    virtual void StepProgress(size_t steps) = 0;
    // Draws the pie now.
    virtual void RepaintPie() = 0;
    // Draws the rows that went in undrawn; false when there were none.
    virtual bool ShowNewRows() = 0;
    // All measured: input is enabled again, the bar hidden, the rows and the pie drawn.
    virtual void OnScanFinished() = 0;
};

}  // namespace dirvista
