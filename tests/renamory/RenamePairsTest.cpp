#include <gtest/gtest.h>

#include "engine/PathListHelpers.h"
#include "renamory/RenamePairs.h"

#include <string>
#include <vector>

namespace renamory {
namespace {

// Pairs a→A, b→B, a→C, then rows without a new path: b, d. (The list never shows one path
// twice; the repeats show which entry each rule takes out.)
class RenamePairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* path : {L"a", L"b", L"a", L"b", L"d"}) ASSERT_EQ(STATUS_SUCCESS, pairs.current.Append(path));
        for (const wchar_t* path : {L"A", L"B", L"C"}) ASSERT_EQ(STATUS_SUCCESS, pairs.target.Append(path));
    }
    RenamePairs pairs;
};

struct RemoveCase {
    const char* name;
    const wchar_t* currentPath;
    const wchar_t* newPath;
    std::vector<std::wstring> current;
    std::vector<std::wstring> target;
};

class RenamePairsRemove : public RenamePairsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RenamePairsRemove, TakesOutOnlyThatRowAndKeepsTheRestPaired) {
    const RemoveCase& c = GetParam();
    pairs.Remove(c.currentPath, c.newPath);
    EXPECT_EQ(c.current, test::Entries(pairs.current));
    EXPECT_EQ(c.target, test::Entries(pairs.target));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamePairsRemove,
    ::testing::Values(
        // The pair matching both paths leaves, not the first with that current path.
        RemoveCase{"PairInTheMiddle", L"a", L"C", {L"a", L"b", L"b", L"d"}, {L"A", L"B"}},
        RemoveCase{"FirstPair", L"b", L"B", {L"a", L"a", L"b", L"d"}, {L"A", L"C"}},
        // A row without a new path leaves from beyond the pairs, never out of a pair.
        RemoveCase{"RowWithoutNewPath", L"b", L"", {L"a", L"b", L"a", L"d"}, {L"A", L"B", L"C"}},
        // A new path nobody has, or a row no list holds: nothing changes.
        RemoveCase{"UnknownPair", L"a", L"B", {L"a", L"b", L"a", L"b", L"d"}, {L"A", L"B", L"C"}},
        RemoveCase{"UnknownRow", L"e", L"", {L"a", L"b", L"a", L"b", L"d"}, {L"A", L"B", L"C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenamePairsTest, CopyIsTheWorkersOwnAndClearEmptiesBoth) {
    PathList current, target;
    ASSERT_EQ(STATUS_SUCCESS, pairs.CopyTo(current, target));
    pairs.Clear();
    EXPECT_TRUE(pairs.current.IsEmpty());
    EXPECT_TRUE(pairs.target.IsEmpty());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"a", L"b", L"d"}), test::Entries(current));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), test::Entries(target));
}

}  // namespace
}  // namespace renamory
