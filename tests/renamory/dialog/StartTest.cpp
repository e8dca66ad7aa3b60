#include "RenamoryDialogHarness.h"
#include "RenameTestSupport.h"
#include "renamory/RowDrag.h"
#include "renamory/rename/RenameFailureReport.h"
#include "support/Fixture.h"

#include <sstream>

namespace renamory::test {
namespace {

using testing_support::FixtureTree;

constexpr wchar_t kInvalidLong[] =
    L"Invalid Regulator Expression! \nFile names must not contain one of the following "
    L"characters:\n\\  /  :  *  <  >  |  ?";

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wstringstream in(text);
    for (std::wstring line; std::getline(in, line, L'\n');) lines.push_back(line);
    return lines;
}

std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

class StartTest : public RenamoryDialogTest {
protected:
    // The list's notice that the user starts dragging a row, as a press and move give it.
    void BeginRowDrag(int row) {
        NMLISTVIEW begin{};
        begin.hdr.hwndFrom = Item(IDC_FILE_LIST);
        begin.hdr.idFrom = IDC_FILE_LIST;
        begin.hdr.code = LVN_BEGINDRAG;
        begin.iItem = row;
        dialog.SendMessage(WM_NOTIFY, IDC_FILE_LIST, reinterpret_cast<LPARAM>(&begin));
    }

    FixtureTree tree;
};

TEST_F(StartTest, AfterPreviewRenamesInRowOrderWithProgress) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt"), c = tree.File(L"c.txt");
    Add({c, b, a});  // rows a, b, c
    PreviewOk(L"n[COUNT]");
    ObservedMoves moves;
    ProgressRecorder progress(Item(IDC_PROGRESS));

    StartAndWait();

    const std::vector<std::wstring> renamed{tree.Path(L"n1.txt"), tree.Path(L"n2.txt"), tree.Path(L"n3.txt")};
    // Both paths reach MoveFileW in \\?\ form, so that the system takes each name as written.
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::wstring>>{{Extended(a), Extended(renamed[0])},
                                                                   {Extended(b), Extended(renamed[1])},
                                                                   {Extended(c), Extended(renamed[2])}}),
              moves.Moves());
    EXPECT_EQ((std::vector<int>{33, 66, 100, 0}), progress.Positions());
    EXPECT_EQ(renamed, CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(3, L""), ModifiedNames());
    for (const wchar_t* name : {L"n1.txt", L"n2.txt", L"n3.txt"}) EXPECT_TRUE(tree.Exists(name)) << name;
    EXPECT_FALSE(tree.Exists(L"a.txt"));
    EXPECT_FALSE(IsStartEnabled());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(StartTest, PatternModeAfterAnAddAtTheTopRenamesEveryRowWithTheEditedPattern) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt"), c = tree.File(L"c.dat");
    Add({b, a});
    PreviewOk(L"x[COUNT]");
    Add({c});  // top row, no modified name
    SetPattern(L"y[COUNT]");
    Click(IDC_START);
    EXPECT_FALSE(IsStartEnabled());
    ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }));

    const std::vector<std::wstring> renamed{tree.Path(L"y1.dat"), tree.Path(L"y2.txt"), tree.Path(L"y3.txt")};
    EXPECT_EQ(renamed, CurrentNames());
    for (const auto& path : renamed) EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
    EXPECT_EQ(renamed, Entries(dialog.NewPaths()));
    EXPECT_TRUE(Texts().empty());
}

// A failed rename is reported, and its row keeps the path the file still has.
TEST_F(StartTest, ExistingTargetIsNotRenamedAndIsReported) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt");
    tree.File(L"n1.txt");  // not in the list; a.txt would become it
    Add({b, a});
    PreviewOk(L"n[COUNT]");
    StartAndWait();

    EXPECT_EQ((std::vector<std::wstring>{a, tree.Path(L"n2.txt")}), CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(2, L""), ModifiedNames());
    EXPECT_TRUE(tree.Exists(L"a.txt"));
    ASSERT_EQ(1u, messages.Calls().size());
    const auto& box = messages.Calls()[0];
    EXPECT_EQ(L"Orvana Renamory", box.caption);
    EXPECT_EQ(kExclamation, box.style);
    EXPECT_EQ(dialog.m_hWnd, box.owner);
    const std::vector<std::wstring> lines = Lines(box.text);
    ASSERT_EQ(2u, lines.size()) << std::string(box.text.begin(), box.text.end());
    EXPECT_EQ(L"Some items could not be renamed:", lines[0]);
    EXPECT_EQ(0u, lines[1].rfind(a + L": ", 0));
    EXPECT_GT(lines[1].size(), a.size() + 2) << "the system's error text follows the path";
}

// A rename onto the current name of a file further down the list waits for that file to
// move away.
TEST_F(StartTest, ChainOntoALaterFilesCurrentNameSucceeds) {
    const std::wstring a = tree.FileWithText(L"a.txt", "A"), a_ = tree.FileWithText(L"a_.txt", "A_");
    Add({a_, a});  // rows a, a_
    PreviewOk(L"[NAME]_");  // a -> a_ (still there), a_ -> a__
    StartAndWait();

    EXPECT_EQ((std::vector<std::wstring>{tree.Path(L"a_.txt"), tree.Path(L"a__.txt")}), CurrentNames());
    EXPECT_FALSE(tree.Exists(L"a.txt"));
    EXPECT_TRUE(tree.Exists(L"a_.txt"));
    EXPECT_TRUE(tree.Exists(L"a__.txt"));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(StartTest, ReportListsTenFailuresAndCountsTheRest) {
    std::vector<std::wstring> picks;
    for (int i = 12; i >= 1; --i) picks.push_back(L"C:\\nowhere\\f" + std::to_wstring(i) + L".txt");
    Add(picks);
    PreviewOk(L"g[COUNT]");
    SetMoveFileFunction([](const wchar_t*, const wchar_t*) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    });
    StartAndWait();

    ASSERT_EQ(1u, messages.Calls().size());
    const std::vector<std::wstring> lines = Lines(messages.Calls()[0].text);
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ(L"C:\\nowhere\\f1.txt: " + SystemErrorText(ERROR_ACCESS_DENIED), lines[1]);
    EXPECT_EQ(L"C:\\nowhere\\f10.txt: " + SystemErrorText(ERROR_ACCESS_DENIED), lines[10]);
    EXPECT_EQ(L"and 2 more", lines[11]);
    EXPECT_EQ(CurrentNames(), Entries(dialog.CurrentPaths())) << "no row claims a rename";
}

// Rows that the run did not cover keep their place and text: a row appended after the
// Preview (as a drop does) and rows beyond a run that was given fewer pairs.
TEST_F(StartTest, RowsOutsideTheRunKeepTheirPlaceAndText) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt"), dropped = tree.File(L"z.txt");
    Add({b, a});
    PreviewOk(L"m[COUNT]");
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = RowCount();
    item.pszText = const_cast<wchar_t*>(dropped.c_str());
    ::SendMessageW(Item(IDC_FILE_LIST), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));

    StartAndWait();
    EXPECT_EQ((std::vector<std::wstring>{tree.Path(L"m1.txt"), tree.Path(L"m2.txt"), dropped}), CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(3, L""), ModifiedNames());
    EXPECT_TRUE(tree.Exists(L"z.txt"));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(StartTest, RefusalsInTheirOrderLeaveStartDisabled) {
    // Pattern mode (no modified names): the edit is read and checked.
    Add({L"C:\\d\\a.txt"});
    SetPattern(L"");
    Click(IDC_START);
    SetPattern(L"a:b");
    Click(IDC_START);
    EXPECT_EQ((std::vector<std::wstring>{L"Please type a Regular Expression", kInvalidLong}), Texts());
    EXPECT_FALSE(IsStartEnabled());

    // A Preview stopped at a single space leaves it stored; Start tests it before the edit.
    messages.Clear();
    PreviewOk(L"ok");
    SetPattern(L" ");
    Click(IDC_PREVIEW);
    SetPattern(L"fine");
    Click(IDC_START);
    EXPECT_EQ((std::vector<std::wstring>{L"Incorrect filename", L"Incorrect filename"}), Texts());
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\d\\ok.txt"}, ModifiedNames());
    EXPECT_FALSE(dialog.IsRenameRunning());
}

TEST_F(StartTest, InvalidPatternInPatternModeEmptiesTheModifiedNames) {
    Add({L"C:\\d\\a.txt"});
    PreviewOk(L"ok");
    Add({L"C:\\d\\b.txt"});  // top row without a modified name: pattern mode
    SetPattern(L"x|y");
    Click(IDC_START);
    EXPECT_EQ(std::vector<std::wstring>{kInvalidLong}, Texts());
    EXPECT_EQ(std::vector<std::wstring>(2, L""), ModifiedNames());
    EXPECT_FALSE(IsStartEnabled());
}

TEST_F(StartTest, WithoutRowsAsksForFiles) {
    SetPattern(L"x");
    Click(IDC_START);
    EXPECT_EQ(std::vector<std::wstring>{L"Please select Files for this operation"}, Texts());
}

// The engine refusing the pattern on the worker is reported, from the GUI thread, and
// nothing is renamed.
TEST_F(StartTest, PatternModeEngineFailureIsReportedAndRenamesNothing) {
    const std::wstring a = tree.File(L"a.txt");
    Add({a});
    SetPattern(std::wstring(250, L'n'));
    DWORD shownOn = 0;
    UINT style = 0;
    auto previous = fw::SetMessageBoxHandler([&](HWND, const std::wstring& text, const std::wstring&, UINT s) {
        shownOn = ::GetCurrentThreadId();
        style = s;
        EXPECT_EQ(L"New file name too large", text);
        return IDOK;
    });
    ObservedMoves moves;
    StartAndWait();
    fw::SetMessageBoxHandler(previous);

    EXPECT_EQ(::GetCurrentThreadId(), shownOn);
    EXPECT_EQ(kTopmostExclamation, style);
    EXPECT_TRUE(moves.Moves().empty());
    EXPECT_EQ(std::vector<std::wstring>{a}, CurrentNames());
    EXPECT_TRUE(tree.Exists(L"a.txt"));
    EXPECT_FALSE(IsStartEnabled());
}

// While a run goes on, Remove, Add..., Preview and the token buttons work on the rows; only
// Remove changes the run, and only for a row the run has not reached: that file is not
// renamed. Start does not start a second run.
TEST_F(StartTest, DialogStaysUsableDuringARunWithoutChangingIt) {
    std::vector<std::wstring> picks;
    for (int i = 4; i >= 1; --i) picks.push_back(tree.File(L"f" + std::to_wstring(i) + L".txt"));
    const std::wstring late = tree.File(L"late.txt");
    Add(picks);  // rows f1..f4
    PreviewOk(L"r[COUNT]");
    ObservedMoves moves(/*holdBefore=*/1);
    Click(IDC_START);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return moves.IsHeld(); }));

    SelectRow(3);
    Click(IDC_REMOVE);           // f4's row goes before the run reaches it: f4 is not renamed
    Add({late});              // a new top row, not part of the run
    SetPattern(L"other");
    Click(IDC_PREVIEW);          // refused (duplicates), and changes nothing of the run
    Click(IDC_TOKEN_DATE);
    Click(IDC_START);
    EXPECT_TRUE(dialog.IsRenameRunning());
    moves.Release();
    ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }));

    ASSERT_EQ(3u, moves.Moves().size());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Extended(tree.Path(L"r" + std::to_wstring(i) + L".txt")), moves.Moves()[i - 1].second);
        EXPECT_TRUE(tree.Exists(L"r" + std::to_wstring(i) + L".txt"));
    }
    EXPECT_TRUE(tree.Exists(L"f4.txt"));
    EXPECT_FALSE(tree.Exists(L"r4.txt"));
    EXPECT_EQ((std::vector<std::wstring>{late, tree.Path(L"r1.txt"), tree.Path(L"r2.txt"), tree.Path(L"r3.txt")}),
              CurrentNames());
    EXPECT_EQ(L"other[DATE]", Pattern());
    EXPECT_EQ(std::vector<std::wstring>{L"There are duplicate names!"}, Texts());
    EXPECT_FALSE(IsStartEnabled());
}

struct RefusedPatternStart {
    const char* name;
    std::wstring pattern;
    std::wstring message;
};
void PrintTo(const RefusedPatternStart& c, std::ostream* out) { *out << c.name; }

class PatternModeStartRefusalTest : public StartTest, public ::testing::WithParamInterface<RefusedPatternStart> {};

// Start in pattern mode (the top row has no new path) checks the rows as Preview does, with
// Preview's messages, and renames nothing when a check fails.
TEST_P(PatternModeStartRefusalTest, ShowsPreviewsMessageAndRenamesNothing) {
    const RefusedPatternStart& c = GetParam();
    // Without extensions, so that a pattern ending in a dot gives names ending in a dot.
    const std::wstring a = tree.File(L"a"), b = tree.File(L"b"), top = tree.File(L"top");
    Add({b, a});
    PreviewOk(L"ok[COUNT]");
    Add({top});  // a top row without a new path
    SetPattern(c.pattern);
    messages.Clear();
    ObservedMoves moves;
    Click(IDC_START);
    testing_support::PumpPending();

    EXPECT_FALSE(dialog.IsRenameRunning());
    EXPECT_TRUE(moves.Moves().empty());
    EXPECT_EQ(std::vector<std::wstring>{c.message}, Texts());
    EXPECT_EQ((std::vector<std::wstring>{top, a, b}), CurrentNames());
    for (const wchar_t* name : {L"a", L"b", L"top"}) EXPECT_TRUE(tree.Exists(name)) << name;
    EXPECT_FALSE(IsStartEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PatternModeStartRefusalTest,
    ::testing::Values(RefusedPatternStart{"ReservedName", L"CON", L"There are invalid filenames!"},
                      RefusedPatternStart{"TrailingDot", L"x.", L"There are invalid filenames!"},
                      RefusedPatternStart{"Duplicates", L"x", L"There are duplicate names!"}),
    [](const ::testing::TestParamInfo<RefusedPatternStart>& info) { return std::string(info.param.name); });

// Pattern mode shows the new paths it is about to use in column 1 before the run.
TEST_F(StartTest, PatternModeShowsTheNewPathsItRenamesTo) {
    const std::wstring a = tree.File(L"a.txt"), top = tree.File(L"top.txt");
    Add({a});
    PreviewOk(L"old");
    Add({top});
    SetPattern(L"new[COUNT]");
    std::vector<std::wstring> shownAtFirstMove;
    SetMoveFileFunction([&](const wchar_t* from, const wchar_t* to) {
        if (shownAtFirstMove.empty()) shownAtFirstMove = ModifiedNames();
        return ::MoveFileW(from, to);
    });
    StartAndWait();
    EXPECT_EQ((std::vector<std::wstring>{tree.Path(L"new1.txt"), tree.Path(L"new2.txt")}), shownAtFirstMove);
    EXPECT_EQ((std::vector<std::wstring>{tree.Path(L"new1.txt"), tree.Path(L"new2.txt")}), CurrentNames());
}

// A row without a drive letter or share cannot be renamed; the message says so, where
// "New file name too large" used to stand.
TEST_F(StartTest, PathWithoutDriveOrShareHasAMessageOfItsOwn) {
    for (const wchar_t* path : {L"relative.txt", L"C:drive-relative.txt", L"\\rooted.txt", L"\\\\server-only\\x.txt"}) {
        ::SendMessageW(Item(IDC_FILE_LIST), LVM_DELETEALLITEMS, 0, 0);
        Add({path});
        SetPattern(L"x");
        messages.Clear();
        Click(IDC_PREVIEW);
        EXPECT_EQ(std::vector<std::wstring>{L"This item cannot be renamed: its path does not start with a drive "
                                            L"letter or a network share.\n" + std::wstring(path)},
                  Texts());
        EXPECT_FALSE(IsStartEnabled());
    }
}

// A row dragged out of the list (to a program that copied the file) takes its pair with
// it: Start does not rename the file, and a later Remove does not shift the pairs.
TEST_F(StartTest, RowDraggedOutTakesItsPairWithIt) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt"), c = tree.File(L"c.txt");
    Add({c, b, a});  // rows a, b, c
    PreviewOk(L"n[COUNT]");
    DragLoop previous = SetRowDragLoop([](fw::COleDataSource&, fw::DropEffect) {
        return static_cast<fw::DropEffect>(DROPEFFECT_COPY);
    });
    SelectRow(1);
    BeginRowDrag(1);
    SetRowDragLoop(std::move(previous));

    EXPECT_EQ((std::vector<std::wstring>{a, c}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{a, c}), Entries(dialog.CurrentPaths()));
    EXPECT_EQ((std::vector<std::wstring>{tree.Path(L"n1.txt"), tree.Path(L"n3.txt")}), Entries(dialog.NewPaths()));
    EXPECT_TRUE(IsStartEnabled());

    SelectRow(1);
    Click(IDC_REMOVE);  // c's row: the pairs left are a's alone
    EXPECT_EQ(std::vector<std::wstring>{a}, Entries(dialog.CurrentPaths()));
    EXPECT_EQ(std::vector<std::wstring>{tree.Path(L"n1.txt")}, Entries(dialog.NewPaths()));
    StartAndWait();
    EXPECT_TRUE(tree.Exists(L"n1.txt"));
    EXPECT_TRUE(tree.Exists(L"b.txt")) << "the dragged-out file was renamed";
    EXPECT_TRUE(tree.Exists(L"c.txt"));
    EXPECT_FALSE(tree.Exists(L"n2.txt"));
    EXPECT_EQ(std::vector<std::wstring>{tree.Path(L"n1.txt")}, CurrentNames());
    EXPECT_TRUE(Texts().empty());
}

// The real drag loop, ended at once: the row leaves only because its file is gone (as after
// a target that moved it and reported no effect); its pair leaves with it.
TEST_F(StartTest, RowWhoseFileWasMovedAwayByTheDragTakesItsPairWithIt) {
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"b.txt");
    Add({b, a});
    PreviewOk(L"n[COUNT]");
    ASSERT_TRUE(::DeleteFileW(b.c_str()));
    SelectRow(1);
    // No mouse button is down, so the platform's loop ends at once with no effect.
    BeginRowDrag(1);

    EXPECT_EQ(std::vector<std::wstring>{a}, CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>{a}, Entries(dialog.CurrentPaths()));
    StartAndWait();
    EXPECT_TRUE(tree.Exists(L"n1.txt"));
    EXPECT_TRUE(Texts().empty()) << "no failure for a file that is no longer listed";
}

}  // namespace
}  // namespace renamory::test
