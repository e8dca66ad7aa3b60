// The list's everyday commands: copying the rows (Ctrl+C, "Copy"), rescanning (F5), opening
// a row (Enter) and the rows' context menu with "Open in Explorer".
#include <gtest/gtest.h>

#include "dirvista/DirvistaDlg.h"
#include "dirvista/RowExport.h"
#include "dirvista/ShellExplore.h"
#include "dirvista/scan/ScanWorker.h"
#include "support/Fixture.h"
#include "support/Pump.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::FixtureTree;
using testing_support::PumpPending;
using testing_support::PumpUntil;

std::vector<std::wstring> Column(CDirvistaDlg& dlg, int column) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < dlg.List().GetItemCount(); ++i) texts.push_back(dlg.List().GetItemText(i, column));
    return texts;
}

int RowOf(CDirvistaDlg& dlg, const std::wstring& path) {
    const std::vector<std::wstring> rows = Column(dlg, 0);
    const auto found = std::find(rows.begin(), rows.end(), path);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void Select(CDirvistaDlg& dlg, const std::vector<int>& rows) {
    dlg.List().SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) dlg.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// The list allows one selected row at a time (single selection).
// A key pressed in a window, with Ctrl held or not, as the thread's key state shows it.
void PressKey(HWND wnd, WPARAM key, bool bControl = false) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = bControl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageW(wnd, WM_KEYDOWN, key, 1);
    ::PostMessageW(wnd, WM_KEYUP, key, 0xC0000001);
    PumpPending();
    keys[VK_CONTROL] = before;
    ::SetKeyboardState(keys);
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return L"<clipboard not available: error " + std::to_wstring(::GetLastError()) + L">";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

POINT RowScreenPoint(CDirvistaDlg& dlg, int row) {
    RECT rect{};
    rect.left = LVIR_LABEL;
    dlg.List().SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    POINT at{rect.left + 4, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(dlg.List().m_hWnd, &at);
    return at;
}

// Holds every scan walk at its first directory until released, so that a scan runs for as
// long as the test needs.
class HeldWalks {
public:
    HeldWalks() : m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_previous = dirvista::ScanWorker::ReplaceEnterDirectoryHook([this](const wchar_t*, HANDLE stop) {
            const HANDLE wake[] = {m_release.Get(), stop};
            ::WaitForMultipleObjects(2, wake, FALSE, 60000);  // the bound only saves a broken run
        });
    }
    ~HeldWalks() {
        Release();
        dirvista::ScanWorker::ReplaceEnterDirectoryHook(std::move(m_previous));
    }
    void Release() { ::SetEvent(m_release.Get()); }

private:
    fw::KernelHandle m_release;
    dirvista::ScanWorker::EnterDirectoryHook m_previous;
};

// What the rows' context menu offered, and the command the test picked in it.
struct MenuSeen {
    std::vector<std::wstring> items;
    std::vector<bool> enabled;
    POINT at{};
    int shown = 0;
};

class RowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive.File(L"a\\x\\f", 3 * 1024);
        drive.File(L"b\\f", 1234567);  // 1205 KB and a bit
        drive.Folder(L"c");
        dlg = std::make_unique<CDirvistaDlg>();
        ASSERT_TRUE(dlg->Create());
        dlg->OpenFolder(L"T:\\");
        ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
        ASSERT_EQ(dlg->List().GetItemCount(), 3);
    }
    void TearDown() override {
        dirvista::SetRowMenuChooser({});
        dirvista::SetExploreFunction({});
        dlg.reset();
    }
    // Answers the next context menu with `command` and records what it showed.
    void ChooseInMenu(UINT command) {
        dirvista::SetRowMenuChooser([this, command](HMENU menu, POINT at) {
            seen = {};
            seen.at = at;
            ++seen.shown;
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                wchar_t text[64] = {};
                ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
                seen.items.push_back(text);
                seen.enabled.push_back(!(::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED));
            }
            return command;
        });
    }
    std::wstring Line(const std::wstring& path) {
        return path + L'\t' + dlg->List().GetItemText(RowOf(*dlg, path), 1) + L"\r\n";
    }

    FixtureTree drive{L'T'};
    std::unique_ptr<CDirvistaDlg> dlg;
    MenuSeen seen;
};

TEST_F(RowCommandsTest, CtrlCCopiesTheSelectedRowsOrAllAsTabSeparatedText) {
    const std::vector<std::wstring> rows = Column(*dlg, 0);
    const std::wstring heading = L"Folder\tSize (KBytes)\r\n";
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::vector<int> expected;  // rows in list order
    };
    const Case cases[] = {
        {"nothing selected: all rows", {}, {0, 1, 2}},
        {"one row", {1}, {1}},
        {"the last row", {2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(*dlg, c.selected);
        dirvista::PutTextOnClipboard(dlg->m_hWnd, L"before");
        PressKey(dlg->List().m_hWnd, 'C', true);
        std::wstring expected = heading;
        for (int row : c.expected) expected += Line(rows[static_cast<size_t>(row)]);
        EXPECT_EQ(ClipboardText(), expected);
    }
    // The sizes are the list's own texts: b shows its kilobytes, c (empty) 0.
    EXPECT_EQ(dlg->List().GetItemText(RowOf(*dlg, L"T:\\\\b"), 1), L"1205");

    // C alone copies nothing.
    dirvista::PutTextOnClipboard(dlg->m_hWnd, L"before");
    PressKey(dlg->List().m_hWnd, 'C', false);
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(RowCommandsTest, ContextMenuOffersCopyAndOpenInExplorerForTheRowUnderTheMouse) {
    std::vector<std::wstring> explored;
    dirvista::SetExploreFunction([&explored](HWND, const std::wstring& folder) {
        explored.push_back(folder);
        return true;
    });
    const int rowOfB = RowOf(*dlg, L"T:\\\\b");
    const POINT onB = RowScreenPoint(*dlg, rowOfB);

    // Right-click on b's row: the row is selected and "Copy" copies it.
    Select(*dlg, {});
    ChooseInMenu(IDM_COPY_ROWS);
    dlg->List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg->List().m_hWnd), MAKELPARAM(onB.x, onB.y));
    EXPECT_EQ(seen.items, (std::vector<std::wstring>{L"Copy", L"Open in Explorer"}));
    EXPECT_EQ(seen.enabled, (std::vector<bool>{true, true}));
    EXPECT_EQ(seen.at.x, onB.x);
    EXPECT_EQ(ClipboardText(), L"Folder\tSize (KBytes)\r\n" + Line(L"T:\\\\b"));

    // "Open in Explorer" opens the folder, with the shell's form of its path.
    ChooseInMenu(IDM_EXPLORE_ROW);
    dlg->List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg->List().m_hWnd), MAKELPARAM(onB.x, onB.y));
    EXPECT_EQ(explored, (std::vector<std::wstring>{L"T:\\b"}));

    // From the keyboard (the menu key): for the selected row.
    Select(*dlg, {RowOf(*dlg, L"T:\\\\c")});
    dlg->List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg->List().m_hWnd), -1);
    EXPECT_EQ(explored, (std::vector<std::wstring>{L"T:\\b", L"T:\\c"}));

    // Below the rows: "Copy" only; nothing to open.
    Select(*dlg, {});
    RECT list{};
    ::GetWindowRect(dlg->List().m_hWnd, &list);
    const POINT below{onB.x, list.bottom - 3};
    ChooseInMenu(IDM_EXPLORE_ROW);
    dlg->List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg->List().m_hWnd), MAKELPARAM(below.x, below.y));
    EXPECT_EQ(seen.enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(explored.size(), 2u);
}

// The real menu, tracked by the system: picked with the keys a user presses in it (they are
// queued before it opens; the menu's own loop takes them). The real right click on the list
// cannot be made under Wine's null display, so WM_CONTEXTMENU is what the list would send.
TEST_F(RowCommandsTest, RealContextMenuCopiesWhenCopyIsPicked) {
    const int rowOfA = RowOf(*dlg, L"T:\\\\a");
    const POINT onA = RowScreenPoint(*dlg, rowOfA);
    dirvista::PutTextOnClipboard(dlg->m_hWnd, L"before");
    HWND list = dlg->List().m_hWnd;
    ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    ::PostMessageW(list, WM_KEYUP, VK_DOWN, 0xC0000001);
    ::PostMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageW(list, WM_KEYUP, VK_RETURN, 0xC0000001);
    dlg->List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(onA.x, onA.y));
    PumpPending();
    EXPECT_EQ(ClipboardText(), L"Folder\tSize (KBytes)\r\n" + Line(L"T:\\\\a"));
}

TEST_F(RowCommandsTest, F5ScansTheOpenedFolderAgainButNotDuringAScan) {
    drive.Folder(L"d");
    PressKey(dlg->Tree().m_hWnd, VK_F5);
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning() && dlg->List().GetItemCount() == 4; }, 60000));
    EXPECT_GE(RowOf(*dlg, L"T:\\\\d"), 0);
    EXPECT_EQ(dlg->GetExpandedPath(), L"T:\\");

    // F5 in the list as well, after a folder went away.
    ASSERT_TRUE(::RemoveDirectoryW(drive.Path(L"d").c_str()));
    PressKey(dlg->List().m_hWnd, VK_F5);
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning() && dlg->List().GetItemCount() == 3; }, 60000));
    EXPECT_LT(RowOf(*dlg, L"T:\\\\d"), 0);

    // While a scan runs, F5 starts nothing.
    HeldWalks held;
    drive.Folder(L"e");
    PressKey(dlg->m_hWnd, VK_F5);
    ASSERT_TRUE(PumpUntil([this] { return !dlg->List().IsWindowEnabled(); }));
    EXPECT_EQ(dlg->PendingScanCount(), 1u);
    PressKey(dlg->m_hWnd, VK_F5);
    EXPECT_FALSE(dlg->Refresh());
    EXPECT_EQ(dlg->PendingScanCount(), 1u);
    held.Release();
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    EXPECT_EQ(dlg->List().GetItemCount(), 4);

    // After all those scans, a refresh says that it started one.
    EXPECT_TRUE(dlg->Refresh());
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    EXPECT_EQ(dlg->List().GetItemCount(), 4);
}

TEST(RowCommands, F5BeforeAnyFolderIsOpenedDoesNothing) {
    CDirvistaDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.Refresh());
    EXPECT_FALSE(dlg.IsScanning());
}

TEST_F(RowCommandsTest, EnterOnASelectedRowOpensItAsAClickDoes) {
    Select(*dlg, {RowOf(*dlg, L"T:\\\\a")});
    PressKey(dlg->List().m_hWnd, VK_RETURN);
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning() && dlg->GetExpandedPath() == L"T:\\\\a"; }, 60000));
    EXPECT_EQ(Column(*dlg, 0), (std::vector<std::wstring>{L"T:\\\\a\\x"}));
    EXPECT_FALSE(dlg->IsEnded());
}

TEST(ShellFolderPath, TheTreeFormOfADriveFolderBecomesTheShellForm) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"T:\\\\a", L"T:\\a"},
        {L"T:\\\\a\\b", L"T:\\a\\b"},
        {L"T:\\a", L"T:\\a"},
        {L"T:\\", L"T:\\"},
        {L"\\\\server\\share", L"\\\\server\\share"},
    };
    for (const auto& [list, shell] : cases) EXPECT_EQ(dirvista::ShellFolderPath(list), shell) << list;
}

}  // namespace

namespace {

// The real shell call, for a folder that is not there: the shell refuses it and nothing
// starts. (A folder that exists would start an Explorer process, which under Wine's null
// display runs on unseen after the test; the menu test above shows which folder is asked for.)
TEST(ExploreFolder, TheShellRefusesAMissingFolder) {
    FixtureTree drive{L'T'};
    EXPECT_FALSE(dirvista::ExploreFolder(nullptr, drive.Path(L"no such folder")));
}

}  // namespace
