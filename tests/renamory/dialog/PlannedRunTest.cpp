// Runs whose pairs depend on each other or on the disk, with real files in a fixture folder:
// swaps, shifts, cycles, case changes, folders with their files, names the plain Win32 form
// would trim, and failures part-way. After each run the whole fixture tree is read back, so
// a file renamed by mistake or a temporary name left behind shows.
#include "RenamoryDialogHarness.h"
#include "RenameTestSupport.h"
#include "TreeListing.h"
#include "framework/Wow64RedirectionGuard.h"
#include "renamory/rename/RenameFailureReport.h"
#include "support/Fixture.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace renamory::test {
namespace {

using testing_support::FixtureTree;

struct PlannedRun {
    const char* name;
    Listing before;                  // made in this order; kFolder makes a folder
    std::vector<std::wstring> rows;  // from the top
    std::wstring pattern;
    Listing after;                   // the whole tree afterwards
    std::vector<std::wstring> rowsAfter;
    std::vector<std::wstring> reportLines;  // after "Some items could not be renamed:"; %s is the fixture root
};

void PrintTo(const PlannedRun& c, std::ostream* out) { *out << c.name; }

class PlannedRunTest : public RenamoryDialogTest, public ::testing::WithParamInterface<PlannedRun> {
protected:
    // Makes the fixture in \\?\ form, so that names ending in a space stay as written.
    void Make(const Listing& entries) { MakeTree(tree.Root(), entries); }
    std::vector<std::wstring> Paths(const std::vector<std::wstring>& relatives) const { return PathsBelow(tree, relatives); }
    void AddRows(const std::vector<std::wstring>& relatives) { AddRowsBelow(tree, relatives); }
    std::wstring Expand(std::wstring line) const {
        for (size_t at; (at = line.find(L"%s")) != std::wstring::npos;) line.replace(at, 2, tree.Root());
        return line;
    }

    FixtureTree tree;
};

TEST_P(PlannedRunTest, RenamesWhatTheRowsPromiseAndShowsWhereEachFileIs) {
    const PlannedRun& c = GetParam();
    Make(c.before);
    AddRows(c.rows);
    PreviewOk(c.pattern);
    StartAndWait();

    EXPECT_EQ(c.after, TreeListing(tree.Root()));
    EXPECT_EQ(Paths(c.rowsAfter), CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(c.rowsAfter.size(), L""), ModifiedNames());
    if (c.reportLines.empty()) {
        EXPECT_TRUE(Texts().empty());
        return;
    }
    ASSERT_EQ(1u, messages.Calls().size());
    std::vector<std::wstring> expected{L"Some items could not be renamed:"};
    for (const std::wstring& line : c.reportLines) expected.push_back(Expand(line));
    EXPECT_EQ(expected, Lines(messages.Calls()[0].text));
}

const std::wstring kTaken = L": " + SystemErrorText(ERROR_ALREADY_EXISTS);

INSTANTIATE_TEST_SUITE_P(
    Runs, PlannedRunTest,
    ::testing::Values(
        PlannedRun{"SwapOfTwo",
                   {{L"1.txt", "one"}, {L"2.txt", "two"}},
                   {L"2.txt", L"1.txt"}, L"[COUNT]",
                   {{L"1.txt", "two"}, {L"2.txt", "one"}},
                   {L"1.txt", L"2.txt"}, {}},
        PlannedRun{"ShiftOfTenByOne",
                   {{L"IMG_0.jpg", "0"}, {L"IMG_1.jpg", "1"}, {L"IMG_2.jpg", "2"}, {L"IMG_3.jpg", "3"},
                    {L"IMG_4.jpg", "4"}, {L"IMG_5.jpg", "5"}, {L"IMG_6.jpg", "6"}, {L"IMG_7.jpg", "7"},
                    {L"IMG_8.jpg", "8"}, {L"IMG_9.jpg", "9"}},
                   {L"IMG_0.jpg", L"IMG_1.jpg", L"IMG_2.jpg", L"IMG_3.jpg", L"IMG_4.jpg", L"IMG_5.jpg",
                    L"IMG_6.jpg", L"IMG_7.jpg", L"IMG_8.jpg", L"IMG_9.jpg"},
                   L"IMG_[COUNT]",
                   {{L"IMG_1.jpg", "0"}, {L"IMG_10.jpg", "9"}, {L"IMG_2.jpg", "1"}, {L"IMG_3.jpg", "2"},
                    {L"IMG_4.jpg", "3"}, {L"IMG_5.jpg", "4"}, {L"IMG_6.jpg", "5"}, {L"IMG_7.jpg", "6"},
                    {L"IMG_8.jpg", "7"}, {L"IMG_9.jpg", "8"}},
                   {L"IMG_1.jpg", L"IMG_2.jpg", L"IMG_3.jpg", L"IMG_4.jpg", L"IMG_5.jpg", L"IMG_6.jpg",
                    L"IMG_7.jpg", L"IMG_8.jpg", L"IMG_9.jpg", L"IMG_10.jpg"},
                   {}},
        PlannedRun{"CycleOfThree",
                   {{L"1.txt", "one"}, {L"2.txt", "two"}, {L"3.txt", "three"}},
                   {L"2.txt", L"3.txt", L"1.txt"}, L"[COUNT]",  // 2 -> 1, 3 -> 2, 1 -> 3
                   {{L"1.txt", "two"}, {L"2.txt", "three"}, {L"3.txt", "one"}},
                   {L"1.txt", L"2.txt", L"3.txt"}, {}},
        PlannedRun{"CaseOnly",
                   {{L"readme.txt", "r"}, {L"other.txt", "o"}},
                   {L"readme.txt"}, L"README",
                   {{L"README.txt", "r"}, {L"other.txt", "o"}},
                   {L"README.txt"}, {}},
        PlannedRun{"TargetOutsideTheRunIsKept",
                   {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"n1.txt", "not listed"}},
                   {L"a.txt", L"b.txt"}, L"n[COUNT]",
                   {{L"a.txt", "a"}, {L"n1.txt", "not listed"}, {L"n2.txt", "b"}},
                   {L"a.txt", L"n2.txt"}, {L"%s\\a.txt" + kTaken}},
        PlannedRun{"FolderAboveItsFile",
                   {{L"d", kFolder}, {L"d\\a.txt", "a"}},
                   {L"d", L"d\\a.txt"}, L"x[COUNT]",  // d -> x1, d\a.txt -> d\x2.txt
                   {{L"x1", kFolder}, {L"x1\\x2.txt", "a"}},
                   {L"x1", L"x1\\x2.txt"}, {}},
        PlannedRun{"FileAboveItsFolder",
                   {{L"d", kFolder}, {L"d\\a.txt", "a"}},
                   {L"d\\a.txt", L"d"}, L"x[COUNT]",  // d\a.txt -> d\x1.txt, d -> x2
                   {{L"x2", kFolder}, {L"x2\\x1.txt", "a"}},
                   {L"x2\\x1.txt", L"x2"}, {}},
        PlannedRun{"CycleInsideARenamedFolder",
                   {{L"d", kFolder}, {L"d\\2.txt", "two"}, {L"d\\3.txt", "three"}, {L"d\\4.txt", "four"},
                    {L"d\\keep.txt", "k"}},
                   {L"d", L"d\\3.txt", L"d\\4.txt", L"d\\2.txt"}, L"[COUNT]",  // d -> 1, 3 -> 2, 4 -> 3, 2 -> 4
                   {{L"1", kFolder}, {L"1\\2.txt", "three"}, {L"1\\3.txt", "four"}, {L"1\\4.txt", "two"},
                    {L"1\\keep.txt", "k"}},
                   {L"1", L"1\\2.txt", L"1\\3.txt", L"1\\4.txt"}, {}},
        PlannedRun{"NameEndingInASpaceBesideItsTrimmedSibling",
                   {{L"notes", "sibling"}, {L"notes ", "listed"}},
                   {L"notes "}, L"renamed",
                   {{L"notes", "sibling"}, {L"renamed", "listed"}},
                   {L"renamed"}, {}}),
    [](const ::testing::TestParamInfo<PlannedRun>& info) { return std::string(info.param.name); });

class PlannedRunFailureTest : public PlannedRunTest {
protected:
    std::vector<std::wstring> ReportLines() const {
        if (messages.Calls().size() != 1) return {};
        return Lines(messages.Calls()[0].text);
    }
    // Renames 1.txt, 2.txt and 3.txt in a cycle (2 -> 1, 3 -> 2, 1 -> 3) and waits for the
    // run, with each move to 1.txt whose source `refuse` names failing: access denied.
    void RunCycleOfThreeRefusingMovesTo1(const std::function<bool(const std::wstring& from)>& refuse) {
        Make({{L"1.txt", "one"}, {L"2.txt", "two"}, {L"3.txt", "three"}});
        AddRows({L"2.txt", L"3.txt", L"1.txt"});
        PreviewOk(L"[COUNT]");
        const std::wstring refused = Extended(tree.Path(L"1.txt"));
        SetMoveFileFunction([refused, refuse](const wchar_t* from, const wchar_t* to) {
            if (refused == to && refuse(from)) {
                ::SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            return ::MoveFileW(from, to);
        });
        StartAndWait();
    }
    // True when no name in the tree looks like a temporary one.
    bool NoTemporaryNameLeft() const {
        for (const auto& entry : TreeListing(tree.Root()))
            if (entry.first.find(L"~rn") != std::wstring::npos) return false;
        return true;
    }
};

// 0 -> 1, 1 -> 2, 2 -> 3: 1.txt and 2.txt go to temporary names first. 1.txt is held open
// without sharing, so it cannot move: it keeps its name, 0.txt (whose new name it holds)
// keeps its own, and 2.txt still becomes 3.txt. (Wine, like Windows, refuses to rename a
// file another handle opened without FILE_SHARE_DELETE.)
TEST_F(PlannedRunFailureTest, FileInUseKeepsItsNameAndSoDoesTheFileWaitingForIt) {
    Make({{L"0.txt", "zero"}, {L"1.txt", "one"}, {L"2.txt", "two"}});
    AddRows({L"0.txt", L"1.txt", L"2.txt"});
    PreviewOk(L"[COUNT]");
    {
        fw::KernelHandle held(::CreateFileW(tree.Path(L"1.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        StartAndWait();
    }
    EXPECT_EQ((Listing{{L"0.txt", "zero"}, {L"1.txt", "one"}, {L"3.txt", "two"}}), TreeListing(tree.Root()));
    EXPECT_EQ(Paths({L"0.txt", L"1.txt", L"3.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{
                  L"Some items could not be renamed:",
                  tree.Path(L"0.txt") + L": its new name is still taken by " + tree.Path(L"1.txt"),
                  tree.Path(L"1.txt") + L": " + SystemErrorText(ERROR_SHARING_VIOLATION)}),
              ReportLines());
}

// The same run with 1.txt gone before Start: 0.txt can take its name after all.
TEST_F(PlannedRunFailureTest, VanishedFileIsReportedAndItsNameIsTakenByTheFileWaitingForIt) {
    Make({{L"0.txt", "zero"}, {L"1.txt", "one"}, {L"2.txt", "two"}});
    AddRows({L"0.txt", L"1.txt", L"2.txt"});
    PreviewOk(L"[COUNT]");
    ASSERT_TRUE(::DeleteFileW(tree.Path(L"1.txt").c_str()));
    StartAndWait();

    EXPECT_EQ((Listing{{L"1.txt", "zero"}, {L"3.txt", "two"}}), TreeListing(tree.Root()));
    EXPECT_EQ(Paths({L"1.txt", L"1.txt", L"3.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{L"Some items could not be renamed:",
                                         tree.Path(L"1.txt") + L": " + SystemErrorText(ERROR_FILE_NOT_FOUND)}),
              ReportLines());
}

// In a cycle the last file to land cannot go back: its old name is already taken. When its
// move to the new name fails too, it keeps its temporary name, and its row and the report
// say so. (The failure is made through the seam: on a real disk it takes another program
// opening the file in the moment between the two phases.)
TEST_F(PlannedRunFailureTest, FileThatCanReachNeitherNameIsShownUnderItsTemporaryName) {
    RunCycleOfThreeRefusingMovesTo1([](const std::wstring&) { return true; });

    const Listing after = TreeListing(tree.Root());
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ((std::pair<std::wstring, std::string>{L"2.txt", "three"}), after[0]);
    EXPECT_EQ((std::pair<std::wstring, std::string>{L"3.txt", "one"}), after[1]);
    EXPECT_EQ(0u, after[2].first.find(L"~rn")) << "the file keeps its temporary name";
    EXPECT_EQ("two", after[2].second);
    EXPECT_EQ(Paths({after[2].first, L"2.txt", L"3.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{L"Some items could not be renamed:",
                                         tree.Path(L"2.txt") + L" is now " + tree.Path(after[2].first) + L": " +
                                             SystemErrorText(ERROR_ACCESS_DENIED)}),
              ReportLines());
}

// The same failure, where the cycle can be taken back: the two files that had landed go back
// to their names, and so does the third. Every file keeps its old name, and the report says
// why each did.
TEST_F(PlannedRunFailureTest, CycleWhoseLastFileFailsIsTakenBack) {
    // Only the last move of the cycle, from its temporary name, is refused.
    RunCycleOfThreeRefusingMovesTo1([](const std::wstring& from) { return from.find(L"~rn") != std::wstring::npos; });

    EXPECT_EQ((Listing{{L"1.txt", "one"}, {L"2.txt", "two"}, {L"3.txt", "three"}}), TreeListing(tree.Root()));
    EXPECT_EQ(Paths({L"2.txt", L"3.txt", L"1.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{
                  L"Some items could not be renamed:",
                  tree.Path(L"2.txt") + L": " + SystemErrorText(ERROR_ACCESS_DENIED),
                  tree.Path(L"3.txt") + L": its new name is still taken by " + tree.Path(L"2.txt"),
                  tree.Path(L"1.txt") + L": its new name is still taken by " + tree.Path(L"3.txt")}),
              ReportLines());
}

// Each move runs with WoW64 file-system redirection off, so that a 32-bit build renames in
// System32 what the row names there. (On this 64-bit build the real switch does nothing, so
// the guard's functions are replaced to watch it.)
thread_local bool t_redirectionOff = false;
std::atomic<int> g_disables{0};
BOOL WINAPI FakeDisable(PVOID* old) {
    *old = reinterpret_cast<PVOID>(1);
    t_redirectionOff = true;
    ++g_disables;
    return TRUE;
}
BOOL WINAPI FakeRevert(PVOID) {
    t_redirectionOff = false;
    return TRUE;
}

TEST_F(PlannedRunFailureTest, EveryMoveRunsWithRedirectionOff) {
    Make({{L"1.txt", "one"}, {L"2.txt", "two"}, {L"5.txt", "five"}});
    AddRows({L"2.txt", L"1.txt", L"5.txt"});  // a swap, then 5 -> 3
    PreviewOk(L"[COUNT]");
    const auto previous = fw::Wow64RedirectionGuard::ReplaceApi({&FakeDisable, &FakeRevert});
    std::atomic<int> moves{0}, movesWithRedirection{0};
    SetMoveFileFunction([&](const wchar_t* from, const wchar_t* to) {
        ++moves;
        if (!t_redirectionOff) ++movesWithRedirection;
        return ::MoveFileW(from, to);
    });
    g_disables = 0;
    StartAndWait();
    fw::Wow64RedirectionGuard::ReplaceApi(previous);

    EXPECT_EQ(5, moves.load()) << "two to temporary names, then three to the new names";
    EXPECT_EQ(0, movesWithRedirection.load());
    EXPECT_EQ(5, g_disables.load());
    EXPECT_EQ((Listing{{L"1.txt", "two"}, {L"2.txt", "one"}, {L"3.txt", "five"}}), TreeListing(tree.Root()));
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace renamory::test
