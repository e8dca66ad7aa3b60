/*
 * Checks the case folding used to compare paths without regard to letter case. Every unit must
 * agree with CompareStringOrdinal with case ignored, and equal strings must hash alike. The index
 * built on this folding must number paths in the order they were added.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "renamory/engine/CaseBlindIndex.h"
#include "renamory/engine/OrdinalCase.h"

namespace renamory::test {
namespace {

// Folding must agree with the system's own ordinal comparison for every unit, or a duplicate
// the file system sees would slip through the hash.
TEST(OrdinalCase, EveryUnitFoldsToOneTheSystemCallsEqual) {
    // Covers every UTF-16 unit except zero. Each folded unit must compare equal to its source, and
    // folding it again must change nothing, so folding is stable.
    for (unsigned value = 1; value <= 0xFFFF; ++value) {
        const wchar_t unit = static_cast<wchar_t>(value);
        const wchar_t folded = FoldCase(unit);
        ASSERT_EQ(CSTR_EQUAL, ::CompareStringOrdinal(&unit, 1, &folded, 1, TRUE)) << std::hex << value;
        ASSERT_EQ(folded, FoldCase(folded)) << std::hex << value;
    }
}

// The expected answer is taken from the system for each pair rather than written down. The pairs
// include strings of different lengths and special letters, so any rule that folds one unit into
// several would show here.
TEST(OrdinalCase, ComparesLikeCompareStringOrdinal) {
    const std::pair<std::wstring_view, std::wstring_view> pairs[] = {
        {L"C:\\d\\x.TXT", L"c:\\D\\x.txt"},     {L"\u00C4rger", L"\u00E4rger"},
        {L"stra\u00DFe", L"STRASSE"},           {L"\u0130", L"i"},
        {L"\u03A3\u03C3", L"\u03C3\u03A3"},     {L"x.txt", L"x.tx"},
        {L"a", L"b"},                           {L"", L""},
    };
    for (const auto& [a, b] : pairs) {
        const bool systemEqual = ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                        static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
        EXPECT_EQ(systemEqual, EqualIgnoringCase(a, b));
        // Strings that compare equal must hash alike, or a hash lookup would miss a case variant.
        // Unequal pairs may still share a hash, so that is not checked.
        if (systemEqual) {
            EXPECT_EQ(HashIgnoringCase(a), HashIgnoringCase(b));
        }
    }
}

TEST(CaseBlindIndex, NumbersEntriesAndFindsThemInAnyCase) {
    CaseBlindIndex index;
    EXPECT_EQ(CaseBlindIndex::kNone, index.Find(L"C:\\a"));
    std::vector<std::wstring> paths;
    for (int i = 0; i < 1000; ++i) paths.push_back(L"C:\\d\\File" + std::to_wstring(i));
    // Add returns kNone for a path new to the index. For a case variant of a path already in it,
    // Add returns the earlier entry's number, so "c:\D\FILE0" gives 0.
    for (const std::wstring& path : paths) EXPECT_EQ(CaseBlindIndex::kNone, index.Add(path));
    EXPECT_EQ(1000u, index.Size());
    EXPECT_EQ(0u, index.Add(L"c:\\D\\FILE0"));
    // Find uses the same numbering, so the 1000th path added is 999; "File1000" was never added
    // and is not found.
    EXPECT_EQ(999u, index.Find(L"C:\\D\\file999"));
    EXPECT_EQ(CaseBlindIndex::kNone, index.Find(L"C:\\d\\File1000"));
}

}  // namespace
}  // namespace renamory::test
