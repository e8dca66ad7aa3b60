/*
 * Checks SliceList through Traverse, walking m_pNext from Head: each Add puts the new slice at the
 * head, Clear empties the list and can be repeated, labels are copied, and every Add or Clear
 * yields a generation not seen before. A traversal keeps the generation and count of the moment it
 * was taken.
 */
#include <gtest/gtest.h>

#include "dirvista/pie/SliceList.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using dirvista::SliceList;
using dirvista::SliceNode;

// Flattens a node into plain values so a whole list can be checked with one EXPECT_EQ; the
// defaulted == compares colour, size and label.
struct SliceRecord {
    COLORREF colour;
    std::uint64_t size;
    std::wstring label;
    bool operator==(const SliceRecord&) const = default;
};

std::vector<SliceRecord> Slices(SliceList& list) {
    std::vector<SliceRecord> records;
    SliceList::Traversal slices = list.Traverse();
    // A null label becomes "?", so a missing label fails the comparison instead of being
    // dereferenced.
    for (const SliceNode* node = slices.Head(); node; node = node->m_pNext)
        records.push_back({node->m_colour, node->m_size, node->m_pLabel ? *node->m_pLabel : L"?"});
    return records;
}

TEST(SliceList, TraversalGivesTheNewestSliceFirst) {
    SliceList list;
    EXPECT_TRUE(list.Add(RGB(1, 0, 0), 100, L"C:\\one"));
    EXPECT_TRUE(list.Add(RGB(2, 0, 0), 0, L"C:\\two"));
    // ~0ull, the largest 64-bit size, must come back unchanged.
    EXPECT_TRUE(list.Add(RGB(3, 0, 0), ~0ull, L"C:\\three"));

    const std::vector<SliceRecord> expected = {
        {RGB(3, 0, 0), ~0ull, L"C:\\three"},
        {RGB(2, 0, 0), 0, L"C:\\two"},  // a zero size stays zero until the pie lays it out
        {RGB(1, 0, 0), 100, L"C:\\one"},
    };
    EXPECT_EQ(expected, Slices(list));
    EXPECT_EQ(3, list.GetCount());
    // The list's own count and a fresh traversal's count must agree.
    EXPECT_EQ(3, list.Traverse().Count());
}

TEST(SliceList, ClearEmptiesTheListAndIsHarmlessWhenRepeated) {
    SliceList list;
    // Clear reports success even when there is nothing to remove.
    EXPECT_TRUE(list.Clear());  // already empty
    list.Add(RGB(1, 2, 3), 10, L"a");
    list.Add(RGB(4, 5, 6), 20, L"b");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(list.Clear());
        SliceList::Traversal slices = list.Traverse();
        EXPECT_EQ(nullptr, slices.Head());
        EXPECT_EQ(0, slices.Count());
    }
    // Usable again after clearing.
    list.Add(RGB(7, 8, 9), 30, L"c");
    EXPECT_EQ((std::vector<SliceRecord>{{RGB(7, 8, 9), 30, L"c"}}), Slices(list));
}

TEST(SliceList, KeepsItsOwnCopyOfTheLabel) {
    SliceList list;
    auto label = std::make_unique<std::wstring>(L"C:\\Users\\fixture\\folder");
    // The caller's string is then changed and freed, so the stored label passes only if Add copied
    // it.
    list.Add(RGB(0, 64, 128), 1, *label);
    (*label)[0] = L'X';
    label->append(L"\\more");
    label.reset();  // the caller frees its string
    ASSERT_EQ(1u, Slices(list).size());
    EXPECT_EQ(L"C:\\Users\\fixture\\folder", Slices(list)[0].label);
}

// The pie keeps its layout while the generation it was worked out under holds: every
// change must give a new one, and a traversal keeps the one it was taken under.
TEST(SliceList, EveryAddAndClearGivesANewGeneration) {
    SliceList list;
    // Starts with the empty list's generation; each change must give a value absent from seen.
    std::vector<unsigned> seen{list.Traverse().Generation()};
    const auto expectNew = [&](const char* change) {
        SCOPED_TRACE(change);
        const unsigned now = list.Traverse().Generation();
        EXPECT_EQ(std::find(seen.begin(), seen.end(), now), seen.end());
        seen.push_back(now);
    };
    // Taken before any change, so it must still report the first generation and zero slices at the
    // end.
    const SliceList::Traversal before = list.Traverse();
    list.Add(RGB(1, 1, 1), 1, L"a");
    expectNew("first add");
    list.Add(RGB(2, 2, 2), 2, L"b");
    expectNew("second add");
    list.Clear();
    expectNew("clear");
    list.Clear();
    expectNew("clear of an empty list");
    EXPECT_EQ(before.Generation(), seen.front());
    EXPECT_EQ(before.Count(), 0);
}

}  // namespace
