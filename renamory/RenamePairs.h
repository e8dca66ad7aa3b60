#pragma once
// What Start renames: current path i goes to new path i. The pairs are the rows the last
// Preview (or pattern-mode Start) built; after a failed build `current` may also hold rows
// that have no new path yet, always after the pairs.
#include "renamory/engine/PathList.h"

#include <string>

namespace renamory {

struct RenamePairs {
    PathList current;
    PathList target;

    void Clear() {
        current.Clear();
        target.Clear();
    }
    // Takes a row (its current path, and its new path or nothing) out: a row with a new path
    // leaves with its partner at one position of both lists, so the pairs after it stay
    // paired; a row without one leaves only the current paths beyond the pairs.
    void Remove(const std::wstring& currentPath, const std::wstring& newPath);
    // Appends the pairs to two empty lists (the worker's own copy); the status of the first
    // append that fails (STATUS_NO_MEMORY), the copies then being incomplete.
    [[nodiscard]] NTSTATUS CopyTo(PathList& currentCopy, PathList& targetCopy) const;
};

}  // namespace renamory
