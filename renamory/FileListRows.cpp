#include "renamory/FileListRows.h"

#include "framework/RedrawHold.h"
#include "renamory/engine/CaseBlindIndex.h"
#include "renamory/rename/RenameJob.h"

#include <new>

#include <string_view>
#include <unordered_map>

namespace renamory {

// Row operations here touch every row, so they go to the list view with its native row
// helpers, past our own subclass and any installed on top of it since: those are plain reads
// and writes of row texts, which no handler of the list acts on. (Notifications to the
// dialog still go out as usual.) While many rows change at once, the list stays unpainted
// and is repainted once at the end.

std::wstring ReadCell(const fw::CListCtrl& list, int row, int column) {
    wchar_t buffer[kPathBufferUnits];
    const size_t length = list.NativeReadCell(row, column, buffer);
    return std::wstring(buffer, length);
}

size_t AddPathsAtTop(const fw::CListCtrl& list, const std::vector<std::wstring>& paths) {
    const int rowCount = list.NativeRowCount();
    // One look at every row and one lookup per path, instead of comparing every path with
    // every row. Letter case does not count, as for the file system: C:\a.txt and c:\A.TXT
    // are one file, and a second row for it could only fail.
    PathList rowTexts;
    CaseBlindIndex shown;
    std::vector<const std::wstring*> added;
    try {
        rowTexts.Reserve(static_cast<size_t>(rowCount));
        shown.Reserve(static_cast<size_t>(rowCount) + paths.size());
        added.reserve(paths.size());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    wchar_t buffer[kPathBufferUnits];
    for (int row = 0; row < rowCount; ++row) {
        const size_t length = list.NativeReadCell(row, kCurrentNameColumn, buffer);
        if (rowTexts.Append(std::wstring_view(buffer, length)) != STATUS_SUCCESS) return 0;
        shown.Add(rowTexts[rowTexts.Size() - 1]);
    }

    size_t duplicates = 0;
    for (const std::wstring& path : paths) {
        if (path.empty() || path.size() > kMaxPathChars) continue;
        if (shown.Add(path) != CaseBlindIndex::kNone) {
            ++duplicates;
            continue;
        }
        added.push_back(&path);
    }
    if (added.empty()) return duplicates;

    // Each new path goes to the top, so the last one ends up first. Inserting them from the
    // last at increasing positions gives the same rows without moving the list down once per
    // path.
    {
        const fw::RedrawHold hold(list.m_hWnd);
        // The list grows its item arrays once instead of a few items at a time.
        list.NativeReserveRows(rowCount + static_cast<int>(added.size()));
        int index = 0;
        for (auto it = added.rbegin(); it != added.rend(); ++it, ++index) list.NativeInsertRow(index, (*it)->c_str());
    }
    return duplicates;
}

NTSTATUS AppendCurrentNames(const fw::CListCtrl& list, PathList& paths) {
    const int rowCount = list.NativeRowCount();
    paths.Reserve(paths.Size() + static_cast<size_t>(rowCount));
    wchar_t buffer[kPathBufferUnits];
    for (int row = 0; row < rowCount; ++row) {
        const size_t length = list.NativeReadCell(row, kCurrentNameColumn, buffer);
        const NTSTATUS status = paths.Append(std::wstring_view(buffer, length));
        if (status != STATUS_SUCCESS) return status;
    }
    return STATUS_SUCCESS;
}

void FillModifiedNames(const fw::CListCtrl& list, const PathList& newPaths) {
    const int rowCount = list.NativeRowCount();
    {
        const fw::RedrawHold hold(list.m_hWnd);
        for (size_t i = 0; i < newPaths.Size() && i < static_cast<size_t>(rowCount); ++i)
            list.NativeSetCell(static_cast<int>(i), kModifiedNameColumn, newPaths.CStr(i));
    }
}

void ClearModifiedNames(const fw::CListCtrl& list) {
    const int rowCount = list.NativeRowCount();
    {
        const fw::RedrawHold hold(list.m_hWnd);
        for (int row = 0; row < rowCount; ++row) list.NativeSetCell(row, kModifiedNameColumn, L"");
    }
}

void ApplyRenameOutcome(const fw::CListCtrl& list, const RenameJob& job) {
    const PathList& current = job.CurrentPaths();
    std::unordered_map<std::wstring_view, size_t> pairOf;
    pairOf.reserve(job.PairCount());
    for (size_t i = 0; i < job.PairCount(); ++i) {
        if (job.Outcome(i) != PairOutcome::Removed) pairOf.emplace(current[i], i);
    }

    const int rowCount = list.NativeRowCount();
    {
        const fw::RedrawHold hold(list.m_hWnd);
        wchar_t buffer[kPathBufferUnits];
        std::wstring scratch;
        for (int row = 0; row < rowCount; ++row) {
            const size_t length = list.NativeReadCell(row, kCurrentNameColumn, buffer);
            const std::wstring_view text(buffer, length);
            const auto found = pairOf.find(text);
            if (found != pairOf.end()) {
                const wchar_t* now = job.FinalPath(found->second, scratch);
                if (text != now) list.NativeSetCell(row, kCurrentNameColumn, now);
                // A file is renamed once; another row with the same text is not that file.
                pairOf.erase(found);
            } else if (job.HasNesting()) {
                // A row the run did not rename may still lie in a folder it renamed.
                const std::wstring now = job.PathNow(text);
                if (text != now) list.NativeSetCell(row, kCurrentNameColumn, now.c_str());
            }
            list.NativeSetCell(row, kModifiedNameColumn, L"");
        }
    }
}

}  // namespace renamory
