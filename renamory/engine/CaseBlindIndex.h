#pragma once
// A set of paths in which letter case does not count, compared ordinally as the file system
// compares them (see OrdinalCase.h). Entries are numbered in the order they were added.
// Open addressing over flat arrays: 100,000 entries cost a handful of allocations, where a
// node-based set would make one per entry (slow under Wine's heap).
#include <cstdint>
#include <string_view>
#include <vector>

namespace renamory {

class CaseBlindIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Makes room for count entries without growing again. May throw std::bad_alloc, as may
    // Add.
    void Reserve(size_t count);
    // Adds text unless an equal entry is in already. Returns that entry's number, or kNone
    // when text was added. The characters text views must outlive the index.
    uint32_t Add(std::wstring_view text);
    // The number of the entry equal to text, or kNone.
    uint32_t Find(std::wstring_view text) const;
    // The same, with text's HashIgnoringCase already at hand.
    uint32_t Find(std::wstring_view text, uint64_t hash) const;
    size_t Size() const { return m_entries.size(); }

private:
    void Grow(size_t slotCount);

    std::vector<std::wstring_view> m_entries;
    std::vector<uint64_t> m_hashes;
    std::vector<uint32_t> m_slots;  // entry number + 1; 0 is a free slot
    size_t m_mask = 0;
};

}  // namespace renamory
