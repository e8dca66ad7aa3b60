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
        // The paths are read once, in list order: for 100,000 pairs they are far more than
        // the processor cache holds, and every further pass over them would cost as much
        // as all the rest of the planning.
        std::vector<uint64_t> currentHashes(count);
        std::vector<uint64_t> newHashes(count);
        CaseBlindIndex folders;
        std::wstring_view previousParent;
        for (size_t i = 0; i < count; ++i) {
            const std::wstring_view current = currentPaths[i];
            const std::wstring_view target = newPaths[i];
            currentHashes[i] = HashIgnoringCase(current);
            newHashes[i] = HashIgnoringCase(target);
            if (current == target) m_flags[i] |= kUnchanged;
            if (LooksTemporary(current)) m_temporaryLookalikes.Add(current);
            if (LooksTemporary(target)) m_temporaryLookalikes.Add(target);
            // The folders that hold pairs, with their own folders up to the root (each once;
            // pairs mostly share a few folders). The root itself (C:\) is never renamed.
            std::wstring_view folder = ParentOf(current);
            if (i > 0 && folder == previousParent) continue;
            previousParent = folder;
            const size_t root = RootLength(current);
            while (!folder.empty() && folder.size() >= root && folders.Add(folder) == CaseBlindIndex::kNone)
                folder = ParentOf(folder);
        }

        FindOccupants(currentHashes, newHashes);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t occupant = m_occupant[i];
            if (occupant == kNone) continue;
            if (m_flags[i] & kUnchanged) {
                m_occupant[i] = kNone;
            } else if (occupant == i) {
                // Only letter case changes. Renaming in place is not reliable everywhere
                // (the target "exists" as the file itself), so it goes through a temporary
                // name, like any other pair whose new name is taken.
                m_occupant[i] = kNone;
                m_flags[i] |= kNeedsTemporary;
            } else {
                m_flags[occupant] |= kNeedsTemporary;
            }
        }
        for (uint8_t flags : m_flags) m_temporaryCount += (flags & kNeedsTemporary) ? 1 : 0;

        // The pairs that are one of those folders; only their paths are read again.
        for (size_t i = 0; i < count; ++i) {
            if (folders.Find(currentPaths[i], currentHashes[i]) == CaseBlindIndex::kNone) continue;
            // The first pair of a path is the one that moves it.
            if (m_holders.Add(currentPaths[i]) != CaseBlindIndex::kNone) continue;
            m_holderPairs.push_back(static_cast<uint32_t>(i));
            m_flags[i] |= kHoldsOtherPairs;
            m_bNesting = true;
        }
        OrderSecondPhase();
        return STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        *this = RenamePlan();
        return STATUS_NO_MEMORY;
    }
}

void RenamePlan::FindOccupants(const std::vector<uint64_t>& currentHashes, const std::vector<uint64_t>& newHashes) {
    // A hash join that stays in the processor cache however many pairs there are: current
    // and new paths are sorted into groups by the top bits of their hashes (a counting
    // sort), and each group's current paths go into a small table, in which that group's new
    // paths are looked up. One big table would cost a cache miss per lookup.
    //
    // Paths with equal 64-bit hashes are taken as equal, without reading them again. Two
    // different paths of one run share a hash with a chance of about one in 10^9 even for
    // 100,000 pairs, and then nothing is lost: the plan only moves one more file through a
    // temporary name or orders a pair later than it needs, and every move is still the file
    // system's to refuse.
    const size_t count = m_pairCount;
    unsigned groupBits = 0;
    while (groupBits < 24 && (count >> groupBits) > kPairsPerGroup) ++groupBits;
    const size_t groupCount = size_t{1} << groupBits;
    auto groupOf = [groupBits](uint64_t hash) -> size_t {
        return groupBits == 0 ? 0 : static_cast<size_t>(hash >> (64 - groupBits));
    };
    auto sortByGroup = [&](const std::vector<uint64_t>& hashes, std::vector<uint32_t>& start,
                           std::vector<uint32_t>& order) {
        start.assign(groupCount + 1, 0);
        for (uint64_t hash : hashes) ++start[groupOf(hash) + 1];
        for (size_t g = 0; g < groupCount; ++g) start[g + 1] += start[g];
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        order.resize(count);
        for (size_t i = 0; i < count; ++i) order[fill[groupOf(hashes[i])]++] = static_cast<uint32_t>(i);
    };
    std::vector<uint32_t> currentStart, currentOrder, newStart, newOrder;
    sortByGroup(currentHashes, currentStart, currentOrder);
    sortByGroup(newHashes, newStart, newOrder);

    size_t largest = 0;
    for (size_t g = 0; g < groupCount; ++g) largest = std::max<size_t>(largest, currentStart[g + 1] - currentStart[g]);
    size_t tableSize = 4;
    while (tableSize < 2 * largest) tableSize *= 2;
    const size_t mask = tableSize - 1;
    std::vector<uint32_t> table(tableSize);  // pair index + 1; 0 is a free slot
    for (size_t g = 0; g < groupCount; ++g) {
        if (currentStart[g] == currentStart[g + 1] || newStart[g] == newStart[g + 1]) continue;
        std::fill(table.begin(), table.end(), 0);
        for (size_t k = currentStart[g]; k < currentStart[g + 1]; ++k) {
            const uint32_t pair = currentOrder[k];
            const uint64_t hash = currentHashes[pair];
            size_t slot = static_cast<size_t>(hash) & mask;
            while (table[slot] != 0 && currentHashes[table[slot] - 1] != hash) slot = (slot + 1) & mask;
            // The same path twice: the first pair is the one found.
            if (table[slot] == 0) table[slot] = pair + 1;
        }
        for (size_t k = newStart[g]; k < newStart[g + 1]; ++k) {
            const uint32_t pair = newOrder[k];
            const uint64_t hash = newHashes[pair];
            for (size_t slot = static_cast<size_t>(hash) & mask; table[slot] != 0; slot = (slot + 1) & mask) {
                if (currentHashes[table[slot] - 1] == hash) {
                    m_occupant[pair] = table[slot] - 1;
                    break;
                }
            }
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

uint32_t RenamePlan::FindFolderPair(std::wstring_view path) const {
    if (m_holderPairs.empty()) return kNone;
    const uint32_t entry = m_holders.Find(path);
    return entry == CaseBlindIndex::kNone ? kNone : m_holderPairs[entry];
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
