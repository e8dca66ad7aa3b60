/*
 * Treats the first min(current, target) entries as pairs at matching indexes and later current
 * entries as unpaired. Remove drops one pair or one unpaired path, and CopyTo copies both lists,
 * stopping at the first failed Append.
 */
#include "renamory/RenamePairs.h"

#include <algorithm>

namespace renamory {

void RenamePairs::Remove(const std::wstring& currentPath, const std::wstring& newPath) {
    const size_t pairs = std::min(current.Size(), target.Size());
    // A non-empty new path matches only a pair with both paths equal. An empty one searches only
    // the unpaired tail.
    if (!newPath.empty()) {
        for (size_t i = 0; i < pairs; ++i) {
            if (current[i] == currentPath && target[i] == newPath) {
                // Removing at the same index in both lists keeps the later pairs aligned.
                current.RemoveAt(i);
                target.RemoveAt(i);
                return;
            }
        }
        return;
    }
    for (size_t i = pairs; i < current.Size(); ++i) {
        if (current[i] == currentPath) {
            current.RemoveAt(i);
            return;
        }
    }
}

NTSTATUS RenamePairs::CopyTo(PathList& currentCopy, PathList& targetCopy) const {
    currentCopy.Reserve(current.Size());
    targetCopy.Reserve(target.Size());
    for (std::wstring_view path : current)
        if (const NTSTATUS status = currentCopy.Append(path); status != STATUS_SUCCESS) return status;
    for (std::wstring_view path : target)
        if (const NTSTATUS status = targetCopy.Append(path); status != STATUS_SUCCESS) return status;
    return STATUS_SUCCESS;
}

}  // namespace renamory
