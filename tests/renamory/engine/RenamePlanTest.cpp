/*
 * Checks how RenamePlan relates pairs of current and target paths. For each pair it checks which
 * pair's current path already holds its target, which pairs must first move to a temporary name,
 * the order the second phase places them in, and which pairs are folders holding other pairs'
 * paths. Table cases are built and compared field by field. Two further tests cover a long shift
 * and the root length of each path form.
 */
#include <gtest/gtest.h>

#include "renamory/rename/RenamePlan.h"
#include "tests/renamory/engine/PathListHelpers.h"

namespace renamory::test {
namespace {

constexpr uint32_t kNone = RenamePlan::kNone;

// Each per-pair vector has one entry per current path. occupants gives the index of the pair whose
// current path equals this pair's target, or kNone when there is none.
struct PlanCase {
    const char* name;
    std::vector<std::wstring> current;
    std::vector<std::wstring> target;
    std::vector<uint32_t> occupants;     // per pair
    std::vector<bool> temporary;         // per pair
    std::vector<uint32_t> order;         // of the second phase
    std::vector<bool> holdsOthers;       // per pair
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class RenamePlanTest : public ::testing::TestWithParam<PlanCase> {};

// Build must succeed and give one pair per current path. All per-pair answers are gathered first,
// so a failing case shows every field at once.
TEST_P(RenamePlanTest, FindsWhoWaitsForWhomAndWhoMovesAsideFirst) {
    const PlanCase& c = GetParam();
    const PathList current = MakePathList(c.current);
    const PathList target = MakePathList(c.target);
    RenamePlan plan;
    ASSERT_EQ(STATUS_SUCCESS, plan.Build(current, target));
    ASSERT_EQ(c.current.size(), plan.PairCount());
    std::vector<uint32_t> occupants;
    std::vector<bool> temporary, holds;
    for (size_t i = 0; i < plan.PairCount(); ++i) {
        occupants.push_back(plan.OccupantOfTarget(i));
        temporary.push_back(plan.NeedsTemporary(i));
        holds.push_back(plan.HoldsOtherPairs(i));
    }
    EXPECT_EQ(c.occupants, occupants);
    EXPECT_EQ(c.temporary, temporary);
    EXPECT_EQ(c.order, plan.SecondPhaseOrder());
    EXPECT_EQ(c.holdsOthers, holds);
}

// In the table, a pair needs a temporary name when its current path is another pair's target, or
// when its name changes only in letter case ("CaseOnly"). An unchanged path needs none. A folder
// is marked as holding others when another pair's path lies below it, even when written in other
// case.
INSTANTIATE_TEST_SUITE_P(
    Runs, RenamePlanTest,
    ::testing::Values(
        PlanCase{"Independent", {L"C:\\d\\a", L"C:\\d\\b"}, {L"C:\\d\\x", L"C:\\d\\y"},
                 {kNone, kNone}, {false, false}, {0, 1}, {false, false}},
        PlanCase{"Swap", {L"C:\\d\\1", L"C:\\d\\2"}, {L"C:\\d\\2", L"C:\\d\\1"},
                 {1, 0}, {true, true}, {1, 0}, {false, false}},
        // 0 -> 1 -> 2 -> 3 (free): placed from the far end back.
        PlanCase{"Shift", {L"C:\\d\\0", L"C:\\d\\1", L"C:\\d\\2"}, {L"C:\\d\\1", L"C:\\d\\2", L"C:\\d\\3"},
                 {1, 2, kNone}, {false, true, true}, {2, 1, 0}, {false, false, false}},
        PlanCase{"CycleOfThree", {L"C:\\d\\2", L"C:\\d\\3", L"C:\\d\\1"}, {L"C:\\d\\1", L"C:\\d\\2", L"C:\\d\\3"},
                 {2, 0, 1}, {true, true, true}, {1, 2, 0}, {false, false, false}},
        // Letter case is ignored when names are compared, as the file system ignores it.
        PlanCase{"ChainInOtherCase", {L"C:\\d\\A", L"c:\\D\\b"}, {L"C:\\d\\B", L"C:\\d\\c"},
                 {1, kNone}, {false, true}, {1, 0}, {false, false}},
        PlanCase{"CaseOnly", {L"C:\\d\\readme.txt"}, {L"C:\\d\\README.txt"},
                 {kNone}, {true}, {0}, {false}},
        PlanCase{"Unchanged", {L"C:\\d\\same.txt"}, {L"C:\\d\\same.txt"}, {kNone}, {false}, {0}, {false}},
        PlanCase{"FolderAndItsFiles", {L"C:\\d", L"C:\\d\\a.txt", L"C:\\d\\e\\b.txt", L"C:\\x.txt"},
                 {L"C:\\f", L"C:\\d\\c.txt", L"C:\\d\\e\\g.txt", L"C:\\y.txt"},
                 {kNone, kNone, kNone, kNone}, {false, false, false, false}, {0, 1, 2, 3},
                 {true, false, false, false}},
        PlanCase{"FolderFoundInOtherCase", {L"C:\\D\\a.txt", L"c:\\d"}, {L"C:\\D\\b.txt", L"c:\\e"},
                 {kNone, kNone}, {false, false}, {0, 1}, {false, true}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// IMG_i goes to IMG_i+1 for i from 0 to 4999, forming one chain. Every current path except IMG_0
// is another pair's target, hence 4999 temporaries. Pair 4999, whose target IMG_5000 is free, is
// placed first, then 4998 down to 0. No path lies below another, so there is no nesting.
TEST(RenamePlan, ShiftOfManyIsOrderedFromTheFreeEnd) {
    std::vector<std::wstring> current, target;
    for (int i = 0; i < 5000; ++i) {
        current.push_back(L"C:\\p\\IMG_" + std::to_wstring(i) + L".jpg");
        target.push_back(L"C:\\p\\IMG_" + std::to_wstring(i + 1) + L".jpg");
    }
    const PathList currentList = MakePathList(current), targetList = MakePathList(target);
    RenamePlan plan;
    ASSERT_EQ(STATUS_SUCCESS, plan.Build(currentList, targetList));
    EXPECT_EQ(4999u, plan.TemporaryCount());
    ASSERT_EQ(5000u, plan.SecondPhaseOrder().size());
    for (uint32_t k = 0; k < 5000; ++k) ASSERT_EQ(4999 - k, plan.SecondPhaseOrder()[k]);
    EXPECT_FALSE(plan.HasNesting());
}

// The length counts the root up to and including its trailing backslash. "C:\" is 3, "\\?\C:\" is
// 7, "\\server\share\" is 15 and "\\?\UNC\server\share\" is 21. A relative path has no root, so 0.
TEST(RenamePlan, KnowsTheRootOfEachPathForm) {
    EXPECT_EQ(3u, RenamePlan::RootLength(L"C:\\d\\a"));
    EXPECT_EQ(7u, RenamePlan::RootLength(L"\\\\?\\C:\\d"));
    EXPECT_EQ(15u, RenamePlan::RootLength(L"\\\\server\\share\\a"));
    EXPECT_EQ(21u, RenamePlan::RootLength(L"\\\\?\\UNC\\server\\share\\a"));
    EXPECT_EQ(0u, RenamePlan::RootLength(L"relative\\a"));
}

}  // namespace
}  // namespace renamory::test
