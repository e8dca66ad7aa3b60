#include "renamory/rename/UndoJournal.h"

#include "renamory/rename/RenameJob.h"

#include <new>
#include <string>

namespace renamory {

namespace {
size_t FolderLength(std::wstring_view path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring_view::npos ? 0 : slash + 1;
}
}  // namespace

NTSTATUS UndoJournal::Record(const RenameJob& job) {
    Clear();
    const PathList& current = job.CurrentPaths();
    const PathList& target = job.NewPaths();
    std::wstring now, old;
    try {
        for (size_t i = 0; i < job.PairCount(); ++i) {
            if (job.Outcome(i) != PairOutcome::Renamed || current[i] == target[i]) continue;
            // A run changes only the last name of a path; the folder it lies in may have
            // been renamed by the same run, and both paths are named under its name now.
            now = job.FinalPath(i);
            const std::wstring_view before = current[i];
            old.assign(now, 0, FolderLength(now));
            old.append(before.substr(FolderLength(before)));
            // A path no row can hold could not be undone through one either.
            if (now.size() > kMaxPathChars || old.size() > kMaxPathChars) continue;
            if (m_pathsNow.Append(now) != STATUS_SUCCESS || m_oldPaths.Append(old) != STATUS_SUCCESS) {
                Clear();
                return STATUS_NO_MEMORY;
            }
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return STATUS_NO_MEMORY;
    }
    return STATUS_SUCCESS;
}

NTSTATUS UndoJournal::CopyPairs(PathList& pathsNow, PathList& oldPaths) const {
    pathsNow.Reserve(Size());
    oldPaths.Reserve(Size());
    for (size_t i = 0; i < Size(); ++i) {
        if (pathsNow.Append(m_pathsNow[i]) != STATUS_SUCCESS || oldPaths.Append(m_oldPaths[i]) != STATUS_SUCCESS)
            return STATUS_NO_MEMORY;
    }
    return STATUS_SUCCESS;
}

void UndoJournal::Clear() noexcept {
    m_pathsNow.Clear();
    m_oldPaths.Clear();
}

}  // namespace renamory
