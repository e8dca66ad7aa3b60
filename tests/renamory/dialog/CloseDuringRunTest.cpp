/*
 * Tests closing the modal dialog while 1,000 files are being renamed, by the system menu or by a
 * plain WM_CLOSE. A thread timer plays a script against the dialog. The first tick adds the files,
 * previews and starts. A later tick, once the observed moves report a held move, closes the
 * window, records whether the run was still going and whether the dialog had already ended, and
 * then releases the move. After DoModal returns, the test reads the fixture folder back and checks
 * each file's name.
 */
#include "RenameTestSupport.h"
#include "renamory/PickerSeam.h"
#include "renamory/RenamoryDlg.h"
#include "support/Fixture.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace renamory::test {
namespace {

// The test expects kHeldAt + 1 = 401 files to be renamed, counting the held one, and the other 599
// to keep their old names.
constexpr size_t kFiles = 1000;
constexpr size_t kHeldAt = 400;

// Drives the modal dialog from a thread timer, since DoModal owns the message loop.
struct CloseScript {
    // How the window is told to close: the system menu's Close, or a plain WM_CLOSE.
    bool plainClose = false;
    CRenamoryDlg* dialog = nullptr;
    ObservedMoves* moves = nullptr;
    int step = 0;
    bool runningWhenClosed = false;
    bool endedBeforeWorkerFinished = false;
    ULONGLONG deadline = 0;
};
// Step is a plain timer callback with no user data, so it reaches the script through this global.
// The global is set only while DoModal runs.
CloseScript* g_script = nullptr;

void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD) {
    CloseScript& s = *g_script;
    const HWND wnd = s.dialog->m_hWnd;
    if (!wnd) return;
    if (::GetTickCount64() > s.deadline) {  // a stuck run must not hang the test program
        ::KillTimer(nullptr, timer);
        // The held move is let go before ending, so the worker is not left waiting.
        s.moves->Release();
        s.dialog->EndDialog(-1);
        return;
    }
    // Every message here is sent, not posted, so the pick, the Preview and the Start all happen
    // within this one tick.
    if (s.step == 0) {
        ::SendMessageW(wnd, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
        ::SetDlgItemTextW(wnd, IDC_PATTERN, L"renamed[COUNT]");
        ::SendMessageW(wnd, WM_COMMAND, MAKEWPARAM(IDC_PREVIEW, BN_CLICKED), 0);
        ::SendMessageW(wnd, WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED), 0);
        s.step = 1;
    } else if (s.step == 1 && s.moves->IsHeld()) {
        if (s.plainClose) ::SendMessageW(wnd, WM_CLOSE, 0, 0);
        else ::SendMessageW(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        // These are read right after the close returns, while the worker is still held: the run
        // must still be going and the dialog must not have ended.
        s.runningWhenClosed = s.dialog->IsRenameRunning();
        s.endedBeforeWorkerFinished = s.dialog->IsEnded();
        // Only now is the held move released, so that file finishes and no later one begins.
        s.moves->Release();
        s.step = 2;
        ::KillTimer(nullptr, timer);
    }
}

// Names starting with a dot are skipped, which covers the . and .. entries. If the search cannot
// be opened, the list is empty.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    fw::FindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find) return names;
    do {
        if (data.cFileName[0] != L'.') names.push_back(data.cFileName);
    } while (::FindNextFileW(find.Get(), &data));
    return names;
}

class CloseDuringRunTest : public ::testing::TestWithParam<bool> {};

// Closing while 1,000 files are renamed, by the system menu or by a plain WM_CLOSE: the file
// being renamed is finished, nothing more is renamed, and the modal loop ends; every file has
// its old or its new name.
TEST_P(CloseDuringRunTest, FinishesTheCurrentFileRenamesNothingMoreAndEnds) {
    testing_support::FixtureTree tree;
    std::vector<std::wstring> picks;
    // The files are picked from old1000 down to old1. Since each pick goes to the top, the rows
    // run from old1 to old1000, and [COUNT] maps each oldN to renamedN.
    for (size_t i = kFiles; i >= 1; --i) picks.push_back(tree.File(L"old" + std::to_wstring(i) + L".txt"));
    testing_support::MessageBoxRecorder messages;
    // The picker seam hands back every fixture file. The previous picker is restored once the
    // dialog is gone.
    PathPicker previous = SetPathPicker([&](HWND, bool) { return picks; });
    ObservedMoves moves(kHeldAt);

    INT_PTR result = 0;
    CloseScript script;
    script.plainClose = GetParam();
    {
        CRenamoryDlg dialog;
        script.dialog = &dialog;
        script.moves = &moves;
        // The deadline is 60 seconds from now; past it, Step gives up and ends the dialog.
        script.deadline = ::GetTickCount64() + 60000;
        g_script = &script;
        ASSERT_NE(0u, ::SetTimer(nullptr, 0, 10, &Step));
        result = dialog.DoModal();
        g_script = nullptr;
        EXPECT_EQ(nullptr, dialog.m_hWnd);
    }
    SetPathPicker(std::move(previous));
    const std::vector<std::wstring> afterClose = FolderNames(tree.Root());

    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(script.runningWhenClosed);
    EXPECT_FALSE(script.endedBeforeWorkerFinished) << "the dialog ended before the worker stopped";
    EXPECT_EQ(kHeldAt + 1, moves.Moves().size()) << "the held file is finished, no later one is begun";
    EXPECT_TRUE(messages.Calls().empty());
    ASSERT_EQ(kFiles, afterClose.size());
    size_t renamed = 0;
    for (size_t i = 1; i <= kFiles; ++i) {
        const bool isNew = tree.Exists(L"renamed" + std::to_wstring(i) + L".txt");
        const bool isOld = tree.Exists(L"old" + std::to_wstring(i) + L".txt");
        // Each index must exist under exactly one of its two names.
        EXPECT_NE(isNew, isOld) << "file " << i;
        renamed += isNew ? 1 : 0;
    }
    EXPECT_EQ(kHeldAt + 1, renamed);
}

INSTANTIATE_TEST_SUITE_P(Both, CloseDuringRunTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PlainWmClose" : "SystemMenuClose");
                         });

}  // namespace
}  // namespace renamory::test
