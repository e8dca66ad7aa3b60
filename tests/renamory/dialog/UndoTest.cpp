// "Undo last rename" (system menu, Ctrl+Z) with real files in a fixture folder: each run is
// undone through the real dialog, and the whole tree is read back afterwards, so a file
// renamed by mistake, overwritten, or left under a temporary name shows.
#include "RenamoryDialogHarness.h"
#include "RenameTestSupport.h"
#include "TreeListing.h"
#include "renamory/rename/RenameFailureReport.h"
#include "support/Fixture.h"

#include <algorithm>

namespace renamory::test {
namespace {

using testing_support::FixtureTree;

struct MenuItem {
    UINT id;
    std::wstring text;
    bool operator==(const MenuItem&) const = default;
};

void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << item.id << " \"" << ::testing::PrintToString(item.text) << "\"";
}

const MenuItem kUndoItem{kIdmUndoRename, L"Undo last rename\tCtrl+Z"};

class UndoTest : public RenamoryDialogTest {
protected:
    std::vector<std::wstring> Paths(const std::vector<std::wstring>& relatives) const { return PathsBelow(tree, relatives); }
    void AddRows(const std::vector<std::wstring>& relatives) { AddRowsBelow(tree, relatives); }
    void Run(const std::vector<std::wstring>& rows, const std::wstring& pattern) {
        AddRows(rows);
        PreviewOk(pattern);
        StartAndWait();
    }
    std::vector<MenuItem> SystemMenu() const {
        std::vector<MenuItem> items;
        HMENU menu = ::GetSystemMenu(dialog.m_hWnd, FALSE);
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            items.push_back({::GetMenuItemID(menu, i), text});
        }
        return items;
    }
    bool HasUndoItem() const {
        const auto items = SystemMenu();
        return std::find(items.begin(), items.end(), kUndoItem) != items.end();
    }
    void UndoFromMenu() {
        dialog.SendMessage(WM_SYSCOMMAND, kIdmUndoRename, 0);
        ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }, 30000));
    }
    // Ctrl+Z as the dialog's message loop sees it, with the focus on window.
    void PressCtrlZ(HWND window) {
        ::SetFocus(window);
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        ::SetKeyboardState(keys);
        ::PostMessageW(window, WM_KEYDOWN, 'Z', 1);
        ::PostMessageW(window, WM_KEYUP, 'Z', 0xC0000001);
        testing_support::PumpPending();
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
        ::SetKeyboardState(keys);
        ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }, 30000));
    }
    std::wstring Expand(std::wstring line) const {
        for (size_t at; (at = line.find(L"%s")) != std::wstring::npos;) line.replace(at, 2, tree.Root());
        return line;
    }

    FixtureTree tree;
};

struct UndoCase {
    const char* name;
    Listing before;                  // made in this order; kFolder makes a folder
    std::vector<std::wstring> rows;  // from the top
    std::wstring pattern;
    std::vector<std::pair<std::wstring, std::wstring>> meanwhile;  // renames by something else after the run
    Listing afterUndo;                                             // the whole tree
    std::vector<std::wstring> rowsAfterUndo;
    std::vector<std::wstring> reportLines;  // of the undo, after its first line; %s is the fixture root
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

class UndoRunTest : public UndoTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoRunTest, PutsBackEveryFileTheRunRenamedAndShowsTheOldPaths) {
    const UndoCase& c = GetParam();
    MakeTree(tree.Root(), c.before);
    Run(c.rows, c.pattern);
    ASSERT_TRUE(HasUndoItem());
    for (const auto& [from, to] : c.meanwhile) ASSERT_TRUE(::MoveFileW(tree.Path(from).c_str(), tree.Path(to).c_str()));
    // A Preview since the run names files as the run left them; the undo makes it stale.
    PreviewOk(L"p[COUNT]");

    UndoFromMenu();

    EXPECT_EQ(c.afterUndo, TreeListing(tree.Root()));
    EXPECT_EQ(Paths(c.rowsAfterUndo), CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(c.rowsAfterUndo.size(), L""), ModifiedNames());
    EXPECT_FALSE(IsStartEnabled());
    EXPECT_TRUE(dialog.LastRunJournal().IsEmpty());
    EXPECT_FALSE(HasUndoItem()) << "one undo per run";
    if (c.reportLines.empty()) {
        EXPECT_TRUE(Texts().empty());
        return;
    }
    ASSERT_EQ(1u, messages.Calls().size());
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), messages.Calls()[0].style);
    std::vector<std::wstring> expected{L"Some items could not be renamed:"};
    for (const std::wstring& line : c.reportLines) expected.push_back(Expand(line));
    EXPECT_EQ(expected, Lines(messages.Calls()[0].text));
}

const std::wstring kTaken = L": " + SystemErrorText(ERROR_ALREADY_EXISTS);
const std::wstring kNotFound = L": " + SystemErrorText(ERROR_FILE_NOT_FOUND);

INSTANTIATE_TEST_SUITE_P(
    Runs, UndoRunTest,
    ::testing::Values(
        UndoCase{"PlainRun",
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}},
                 {L"a.txt", L"b.txt", L"c.txt"}, L"n[COUNT]", {},
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}},
                 {L"a.txt", L"b.txt", L"c.txt"}, {}},
        // The undo swaps the names back: they cross, so it goes through temporary names.
        UndoCase{"Swap",
                 {{L"1.txt", "one"}, {L"2.txt", "two"}},
                 {L"2.txt", L"1.txt"}, L"[COUNT]", {},
                 {{L"1.txt", "one"}, {L"2.txt", "two"}},
                 {L"2.txt", L"1.txt"}, {}},
        UndoCase{"CycleOfThree",
                 {{L"1.txt", "one"}, {L"2.txt", "two"}, {L"3.txt", "three"}},
                 {L"2.txt", L"3.txt", L"1.txt"}, L"[COUNT]", {},
                 {{L"1.txt", "one"}, {L"2.txt", "two"}, {L"3.txt", "three"}},
                 {L"2.txt", L"3.txt", L"1.txt"}, {}},
        UndoCase{"FolderAboveItsFiles",
                 {{L"d", kFolder}, {L"d\\a.txt", "a"}, {L"d\\b.txt", "b"}, {L"d\\keep.txt", "k"}},
                 {L"d", L"d\\a.txt", L"d\\b.txt"}, L"x[COUNT]", {},  // d -> x1, a -> x2, b -> x3
                 {{L"d", kFolder}, {L"d\\a.txt", "a"}, {L"d\\b.txt", "b"}, {L"d\\keep.txt", "k"}},
                 {L"d", L"d\\a.txt", L"d\\b.txt"}, {}},
        UndoCase{"FileAboveItsFolder",
                 {{L"d", kFolder}, {L"d\\a.txt", "a"}},
                 {L"d\\a.txt", L"d"}, L"x[COUNT]", {},  // a -> x1, d -> x2
                 {{L"d", kFolder}, {L"d\\a.txt", "a"}},
                 {L"d\\a.txt", L"d"}, {}},
        // a.txt could not become n1.txt (an unlisted file has that name): the undo takes back
        // only b.txt and leaves both a.txt and the unlisted n1.txt alone.
        UndoCase{"PartlyFailedRun",
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"n1.txt", "not listed"}},
                 {L"a.txt", L"b.txt"}, L"n[COUNT]", {},
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"n1.txt", "not listed"}},
                 {L"a.txt", L"b.txt"}, {}},
        UndoCase{"FileRenamedMeanwhileIsLeftAloneAndReported",
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}},
                 {L"a.txt", L"b.txt", L"c.txt"}, L"n[COUNT]", {{L"n2.txt", L"elsewhere.txt"}},
                 {{L"a.txt", "a"}, {L"c.txt", "c"}, {L"elsewhere.txt", "b"}},
                 {L"a.txt", L"n2.txt", L"c.txt"}, {L"%s\\n2.txt" + kNotFound}},
        // Another file took the old name meanwhile: it is not overwritten.
        UndoCase{"OldNameTakenMeanwhileIsNotOverwritten",
                 {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"other.txt", "other"}},
                 {L"a.txt", L"b.txt"}, L"n[COUNT]", {{L"other.txt", L"a.txt"}},
                 {{L"a.txt", "other"}, {L"b.txt", "b"}, {L"n1.txt", "a"}},
                 {L"n1.txt", L"b.txt"}, {L"%s\\n1.txt" + kTaken}}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(UndoTest, MenuItemStandsBelowAboutOnlyWhileTheLastRunRenamedSomething) {
    const std::vector<MenuItem> plain = SystemMenu();
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(static_cast<UINT>(0x10), plain.back().id) << "About is the last item of a fresh dialog";
    EXPECT_FALSE(HasUndoItem());

    // A run that renamed nothing leaves nothing to undo.
    MakeTree(tree.Root(), {{L"a.txt", "a"}, {L"n.txt", "taken"}});
    Run({L"a.txt"}, L"n");
    EXPECT_EQ(plain, SystemMenu());

    MakeTree(tree.Root(), {{L"b.txt", "b"}});
    Run({L"b.txt"}, L"m[COUNT]");  // rows b.txt, a.txt: b -> m1, a -> m2
    std::vector<MenuItem> withUndo = plain;
    withUndo.push_back(kUndoItem);
    EXPECT_EQ(withUndo, SystemMenu());
    EXPECT_EQ(2u, dialog.LastRunJournal().Size());

    UndoFromMenu();
    EXPECT_EQ(plain, SystemMenu());
    EXPECT_EQ((Listing{{L"a.txt", "a"}, {L"b.txt", "b"}, {L"n.txt", "taken"}}), TreeListing(tree.Root()));
}

// Ctrl+Z in the file list undoes the run, with the progress bar moving as in a run; a second
// Ctrl+Z finds nothing to undo and touches no file.
TEST_F(UndoTest, CtrlZUndoesOnceWithProgressAndASecondDoesNothing) {
    MakeTree(tree.Root(), {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}});
    Run({L"a.txt", L"b.txt", L"c.txt"}, L"n[COUNT]");
    ProgressRecorder progress(Item(IDC_PROGRESS));

    PressCtrlZ(Item(IDC_FILE_LIST));
    const Listing original{{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}};
    EXPECT_EQ(original, TreeListing(tree.Root()));
    EXPECT_EQ(Paths({L"a.txt", L"b.txt", L"c.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<int>{33, 66, 100, 0}), progress.Positions());

    ObservedMoves moves;
    PressCtrlZ(Item(IDC_FILE_LIST));
    UndoFromMenu();
    EXPECT_TRUE(moves.Moves().empty());
    EXPECT_EQ(original, TreeListing(tree.Root()));
    EXPECT_TRUE(Texts().empty());
}

// In the pattern edit Ctrl+Z is the edit's own undo of typing; the run stays undoable.
TEST_F(UndoTest, CtrlZInThePatternEditUndoesTypingNotTheRun) {
    MakeTree(tree.Root(), {{L"a.txt", "a"}});
    Run({L"a.txt"}, L"n");
    const HWND edit = Item(IDC_PATTERN);
    ::SendMessageW(edit, EM_SETSEL, 1, 1);
    ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"[COUNT]"));
    ASSERT_EQ(L"n[COUNT]", Pattern());

    PressCtrlZ(edit);
    EXPECT_EQ(L"n", Pattern());
    EXPECT_EQ((Listing{{L"n.txt", "a"}}), TreeListing(tree.Root()));
    EXPECT_TRUE(HasUndoItem());

    PressCtrlZ(Item(IDC_FILE_LIST));
    EXPECT_EQ((Listing{{L"a.txt", "a"}}), TreeListing(tree.Root()));
}

// While a run goes, neither the menu command nor Ctrl+Z starts an undo; the run's end brings
// its own journal, which replaces the one before.
TEST_F(UndoTest, RefusedWhileARunGoesAndReplacedByThatRun) {
    MakeTree(tree.Root(), {{L"a.txt", "a"}});
    Run({L"a.txt"}, L"n");  // a -> n
    PreviewOk(L"m");        // n -> m
    {
        ObservedMoves moves(0);
        Click(IDC_START);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return moves.IsHeld(); }));
        EXPECT_FALSE(HasUndoItem()) << "a new run replaces the journal";
        dialog.SendMessage(WM_SYSCOMMAND, kIdmUndoRename, 0);
        ::SetFocus(Item(IDC_FILE_LIST));
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        ::PostMessageW(Item(IDC_FILE_LIST), WM_KEYDOWN, 'Z', 1);
        testing_support::PumpPending();
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        EXPECT_TRUE(dialog.IsRenameRunning());
        moves.Release();
        ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }, 30000));
        EXPECT_EQ(1u, moves.Moves().size()) << "only the run's own move";
    }
    EXPECT_EQ((Listing{{L"m.txt", "a"}}), TreeListing(tree.Root()));
    ASSERT_EQ(1u, dialog.LastRunJournal().Size());

    UndoFromMenu();
    EXPECT_EQ((Listing{{L"n.txt", "a"}}), TreeListing(tree.Root()));
    EXPECT_EQ(Paths({L"n.txt"}), CurrentNames());
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace renamory::test
