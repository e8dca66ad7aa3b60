#include "renamory/rename/RenamePlan.h"

#include "renamory/engine/OrdinalCase.h"

#include <algorithm>
#include <new>

namespace renamory {

namespace {

// The folder part of a path, without its last backslash; empty when there is none.
std::wstring_view ParentOf(std::wstring_view path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring_view::npos ? std::wstring_view() : path.substr(0, slash);
}

// True when the name of path starts like a temporary name (letter case ignored).
bool LooksTemporary(std::wstring_view path) {
    const size_t slash = path.rfind(L'\\');
    const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    return name.size() >= RenamePlan::kTemporaryPrefix.size() &&
           EqualIgnoringCase(name.substr(0, RenamePlan::kTemporaryPrefix.size()), RenamePlan::kTemporaryPrefix);
}

}  // namespace

NTSTATUS RenamePlan::Build(const PathList& currentPaths, const PathList& newPaths) {
    *this = RenamePlan();
    const size_t count = std::min(currentPaths.Size(), newPaths.Size());
    if (count >= kNone) return STATUS_NO_MEMORY;
    try {
        m_pairCount = count;
        m_occupant.assign(count, kNone);
        m_flags.assign(count, 0);
        m_currentIndex.Reserve(count);
        m_pairOfCurrent.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (m_currentIndex.Add(currentPaths[i]) == CaseBlindIndex::kNone)
                m_pairOfCurrent.push_back(static_cast<uint32_t>(i));
            if (LooksTemporary(currentPaths[i])) m_temporaryLookalikes.Add(currentPaths[i]);
            if (LooksTemporary(newPaths[i])) m_temporaryLookalikes.Add(newPaths[i]);
        }
        for (size_t i = 0; i < count; ++i) {
            const std::wstring_view current = currentPaths[i];
            const std::wstring_view target = newPaths[i];
            if (current == target) {
                m_flags[i] |= kUnchanged;
                continue;
            }
            const uint32_t occupant = FindCurrent(target);
            if (occupant == i) {
                // Only letter case changes. Renaming in place is not reliable everywhere
                // (the target "exists" as the file itself), so it goes through a temporary
                // name, like any other pair whose new name is taken.
                m_flags[i] |= kNeedsTemporary;
            } else if (occupant != kNone) {
                m_occupant[i] = occupant;
                m_flags[occupant] |= kNeedsTemporary;
            }
        }
        for (uint8_t flags : m_flags) m_temporaryCount += (flags & kNeedsTemporary) ? 1 : 0;
        FindNesting(currentPaths);
        OrderSecondPhase();
        return STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        *this = RenamePlan();
        return STATUS_NO_MEMORY;
    }
}

void RenamePlan::FindNesting(const PathList& currentPaths) {
    // Every folder that holds a pair is looked up among the pairs, with its own folders up to
    // the root. Pairs mostly share a few folders, so each folder is looked at once.
    CaseBlindIndex seen;
    std::wstring_view previousParent;
    bool hasPrevious = false;
    for (size_t i = 0; i < m_pairCount; ++i) {
        const std::wstring_view path = currentPaths[i];
        std::wstring_view folder = ParentOf(path);
        if (hasPrevious && folder == previousParent) continue;
        previousParent = folder;
        hasPrevious = true;
        const size_t root = RootLength(path);
        // The root itself (C:\) is never a pair's folder to rename.
        while (!folder.empty() && folder.size() >= root) {
            if (seen.Add(folder) != CaseBlindIndex::kNone) break;
            const uint32_t holder = FindCurrent(folder);
            if (holder != kNone) {
                m_flags[holder] |= kHoldsOtherPairs;
                m_bNesting = true;
            }
            folder = ParentOf(folder);
        }
    }
}

void RenamePlan::OrderSecondPhase() {
    // Each pair is placed after the pair whose current name it takes: from a pair not yet
    // placed, follow "takes the name of" as far as it leads to unplaced pairs, then place
    // that run of pairs from its far end back. A cycle ends where it meets itself.
    enum : uint8_t { kUnplaced, kOnPath, kPlaced };
    std::vector<uint8_t> state(m_pairCount, kUnplaced);
    std::vector<uint32_t> path;
    m_order.reserve(m_pairCount);
    for (size_t start = 0; start < m_pairCount; ++start) {
        if (state[start] != kUnplaced) continue;
        path.clear();
        for (uint32_t at = static_cast<uint32_t>(start); at != kNone && state[at] == kUnplaced; at = m_occupant[at]) {
            state[at] = kOnPath;
            path.push_back(at);
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            state[*it] = kPlaced;
            m_order.push_back(*it);
        }
    }
}

uint32_t RenamePlan::FindCurrent(std::wstring_view path) const {
    const uint32_t entry = m_currentIndex.Find(path);
    return entry == CaseBlindIndex::kNone ? kNone : m_pairOfCurrent[entry];
}

bool RenamePlan::IsNameOfRun(std::wstring_view path) const {
    return m_temporaryLookalikes.Size() != 0 && m_temporaryLookalikes.Find(path) != CaseBlindIndex::kNone;
}

size_t RenamePlan::RootLength(std::wstring_view path) {
    size_t start = 0;
    bool share = false;
    if (path.substr(0, 8) == L"\\\\?\\UNC\\") {
        start = 8;
        share = true;
    } else if (path.substr(0, 4) == L"\\\\?\\") {
        start = 4;
    } else if (path.substr(0, 2) == L"\\\\") {
        start = 2;
        share = true;
    }
    if (!share) {
        return path.size() >= start + 3 && path[start + 1] == L':' && path[start + 2] == L'\\' ? start + 3 : 0;
    }
    const size_t serverEnd = path.find(L'\\', start);
    if (serverEnd == std::wstring_view::npos) return 0;
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    return shareEnd == std::wstring_view::npos ? 0 : shareEnd + 1;
}

}  // namespace renamory
