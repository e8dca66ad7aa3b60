/*
 * Keeps a set of case-blind strings as parallel vectors of views and their hashes, indexed by a
 * power-of-two slot table probed linearly. Each slot holds an entry number plus one. Add keeps the
 * table at most half full, Find probes it the same way, and Grow rehashes from the stored hashes
 * without reading the text again.
 */
#include "renamory/engine/CaseBlindIndex.h"

#include "renamory/engine/OrdinalCase.h"

namespace renamory {

void CaseBlindIndex::Reserve(size_t count) {
    m_entries.reserve(count);
    m_hashes.reserve(count);
    // For count 20: 16 < 40 gives 32, and 32 < 40 gives 64 slots, so the table stays at most half
    // full.
    size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    if (slots > m_slots.size()) Grow(slots);
}

void CaseBlindIndex::Grow(size_t slotCount) {
    m_slots.assign(slotCount, 0);
    m_mask = slotCount - 1;
    for (size_t entry = 0; entry < m_entries.size(); ++entry) {
        size_t slot = static_cast<size_t>(m_hashes[entry]) & m_mask;
        while (m_slots[slot] != 0) slot = (slot + 1) & m_mask;
        m_slots[slot] = static_cast<uint32_t>(entry + 1);
    }
}

uint32_t CaseBlindIndex::Add(std::wstring_view text) {
    // With 8 entries in 16 slots, a ninth needs 18 > 16 and doubles the table to 32. An empty
    // table starts at 16.
    if (2 * (m_entries.size() + 1) > m_slots.size()) Grow(m_slots.empty() ? 16 : 2 * m_slots.size());
    const uint64_t hash = HashIgnoringCase(text);
    size_t slot = static_cast<size_t>(hash) & m_mask;
    for (; m_slots[slot] != 0; slot = (slot + 1) & m_mask) {
        const uint32_t entry = m_slots[slot] - 1;
        if (m_hashes[entry] == hash && EqualIgnoringCase(m_entries[entry], text)) return entry;
    }
    m_entries.push_back(text);
    m_hashes.push_back(hash);
    m_slots[slot] = static_cast<uint32_t>(m_entries.size());
    return kNone;
}

uint32_t CaseBlindIndex::Find(std::wstring_view text) const { return Find(text, HashIgnoringCase(text)); }

uint32_t CaseBlindIndex::Find(std::wstring_view text, uint64_t hash) const {
    // An empty table has no slots to index and a zero mask, so it must return here.
    if (m_slots.empty()) return kNone;
    for (size_t slot = static_cast<size_t>(hash) & m_mask; m_slots[slot] != 0; slot = (slot + 1) & m_mask) {
        const uint32_t entry = m_slots[slot] - 1;
        if (m_hashes[entry] == hash && EqualIgnoringCase(m_entries[entry], text)) return entry;
    }
    return kNone;
}

}  // namespace renamory
