#include <gtest/gtest.h>

#include "dirvista/scan/FolderRow.h"

namespace {

using dirvista::CompareRows;
using dirvista::FolderRow;

constexpr ULONGLONG kTiB = 1ull << 40;

// The size column sorts by the full size: 4 TiB keeps only 0 in its low 32 bits of
// kilobytes (as the row record stores it), yet sorts after 1 KB.
TEST(FolderRowSort, SizesCompareAtFullWidth) {
    struct Case {
        ULONGLONG first, second;
        int ascending, descending;  // CompareRows(first, second) in each direction
    };
    const Case cases[] = {
        {4 * kTiB, 1024, 1, 0},
        {1024, 4 * kTiB, 0, 1},
        {4 * kTiB + 1024, 4 * kTiB, 1, 0},
        {5 * kTiB, 4 * kTiB + (kTiB >> 1), 1, 0},
        {2048, 1024, 1, 0},
        {1024, 1024, 0, 0},
    };
    const bool saved = dirvista::g_sortDescending;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
        FolderRow first(L"C:\\\\a", c.first), second(L"C:\\\\b", c.second);
        const auto a = reinterpret_cast<LPARAM>(&first);
        const auto b = reinterpret_cast<LPARAM>(&second);
        dirvista::g_sortDescending = false;
        EXPECT_EQ(c.ascending, CompareRows(a, b, 1));
        dirvista::g_sortDescending = true;
        EXPECT_EQ(c.descending, CompareRows(a, b, 1));
    }
    dirvista::g_sortDescending = saved;
    EXPECT_EQ(0u, FolderRow(L"C:\\\\a", 4 * kTiB).m_sizeKB);
    EXPECT_EQ(4ull * 1024 * 1024 * 1024, FolderRow(L"C:\\\\a", 4 * kTiB).m_fullKB);
}

}  // namespace
