#pragma once
// What a run has to do, worked out from its pairs before the first file moves.
//
// A pair whose current name is another pair's new name (a swap, a shift of numbers, a
// cycle) cannot be renamed in place: its name is still taken when the other pair's turn
// comes, or the other file is still there when its own turn comes. So the run goes in two
// phases. First every such file, and every file whose new name differs from its current
// name only in letter case, moves to a temporary name of its own in its folder. Then every
// pair goes to its new name, from the temporary name where it has one.
//
// The second phase keeps the list order, except that a pair whose new name is another
// pair's current name goes right after that pair. Then a file that cannot take its new
// name can always go back to its current name, because the pair that wants that name has
// not moved yet (only in a cycle is that impossible for the last pair of the cycle).
//
// Names are compared as the file system compares them: letter case ignored, ordinally.
//
// A pair may be a folder that other pairs lie in (C:\d and C:\d\a.txt). The plan finds
// these folders, so that the run can tell where a file inside one really is once the folder
// has moved. Every path here is as the rows gave it, before anything moved.
#include "renamory/engine/CaseBlindIndex.h"
#include "renamory/engine/PathList.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace renamory {

class RenamePlan {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Plans the run of currentPaths[i] to newPaths[i] for the pairs both lists hold. Keeps
    // views into both lists, which must outlive the plan unchanged. STATUS_NO_MEMORY when
    // the plan cannot be held; the plan is then empty.
    [[nodiscard]] NTSTATUS Build(const PathList& currentPaths, const PathList& newPaths);

    size_t PairCount() const { return m_pairCount; }
    // The pair whose current path is pair i's new path (letter case ignored), or kNone.
    uint32_t OccupantOfTarget(size_t i) const { return m_occupant[i]; }
    // True when pair i first moves to a temporary name.
    bool NeedsTemporary(size_t i) const { return (m_flags[i] & kNeedsTemporary) != 0; }
    size_t TemporaryCount() const { return m_temporaryCount; }
    // True when the new path is the current path, unit for unit: nothing to rename.
    bool IsUnchanged(size_t i) const { return (m_flags[i] & kUnchanged) != 0; }
    // True when pair i is a folder that holds the current path of another pair.
    bool HoldsOtherPairs(size_t i) const { return (m_flags[i] & kHoldsOtherPairs) != 0; }
    bool HasNesting() const { return m_bNesting; }
    // The order of the second phase; every pair appears once.
    const std::vector<uint32_t>& SecondPhaseOrder() const { return m_order; }

    // The first pair whose current path is path (letter case ignored) and that holds other
    // pairs (see HoldsOtherPairs), or kNone.
    uint32_t FindFolderPair(std::wstring_view path) const;
    // True when path is the current or the new path of a pair (letter case ignored). Only
    // for paths whose name starts with kTemporaryPrefix, the start of every temporary name.
    bool IsNameOfRun(std::wstring_view path) const;
    // True when some listed name starts like a temporary name.
    bool HasTemporaryLookalikes() const { return m_temporaryLookalikes.Size() != 0; }
    static constexpr std::wstring_view kTemporaryPrefix = L"~rn";

    // Units of path's root (C:\ or \\server\share\, in plain or \\?\ form); the names after
    // it are the ones a folder rename can change. 0 for a path without such a root.
    static size_t RootLength(std::wstring_view path);

private:
    void FindOccupants(const std::vector<uint64_t>& currentHashes, const std::vector<uint64_t>& newHashes);

    // About this many pairs share one group of the hash join.
    static constexpr size_t kPairsPerGroup = 256;
    void OrderSecondPhase();

    static constexpr uint8_t kNeedsTemporary = 1;
    static constexpr uint8_t kUnchanged = 2;
    static constexpr uint8_t kHoldsOtherPairs = 4;

    size_t m_pairCount = 0;
    size_t m_temporaryCount = 0;
    bool m_bNesting = false;
    CaseBlindIndex m_holders;            // the current paths of the pairs that hold others
    std::vector<uint32_t> m_holderPairs;  // by entry of m_holders
    // The pairs' current and new paths whose names start like a temporary name; mostly none.
    CaseBlindIndex m_temporaryLookalikes;
    std::vector<uint32_t> m_occupant;
    std::vector<uint8_t> m_flags;
    std::vector<uint32_t> m_order;
};

}  // namespace renamory
