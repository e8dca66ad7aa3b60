#include <gtest/gtest.h>

#include "engine/PathListHelpers.h"
#include "renamory/UndoLastRun.h"
#include "renamory/rename/RenameJob.h"
#include "support/Fixture.h"

#include <memory>
#include <string>

namespace renamory {
namespace {

// Runs on this thread; what the job posts to `notify` goes nowhere that matters here.
std::shared_ptr<RenameJob> RunNow(HWND notify, const std::wstring& from, const std::wstring& to) {
    auto job = std::make_shared<RenameJob>(notify, test::MakePathList({from}), test::MakePathList({to}));
    job->Run();
    return job;
}

// A run that renamed a file offers the undo; starting the undo takes the offer away, and the
// undo's own end records nothing to undo again.
TEST(UndoLastRun, MenuItemIsThereExactlyWhileTheJournalHoldsAFile) {
    testing_support::FixtureTree tree;
    const std::wstring a = tree.File(L"a.txt"), b = tree.Path(L"b.txt");
    HWND window = ::CreateWindowExW(0, L"STATIC", L"undo", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    const auto hasItem = [window] {
        return ::GetMenuState(::GetSystemMenu(window, FALSE), kIdmUndoRename, MF_BYCOMMAND) != UINT(-1);
    };
    UndoLastRun undo(window);

    undo.RunStarted(false);
    EXPECT_FALSE(hasItem());
    EXPECT_FALSE(undo.RunEnded(*RunNow(window, a, b)));
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(b, std::wstring(undo.Journal().PathNow(0)));
    EXPECT_TRUE(hasItem());
    wchar_t text[64] = {};
    ::GetMenuStringW(::GetSystemMenu(window, FALSE), kIdmUndoRename, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Undo last rename\tCtrl+Z", text);

    undo.RunStarted(true);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(hasItem());
    EXPECT_TRUE(undo.RunEnded(*RunNow(window, b, a)));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(hasItem());
    EXPECT_TRUE(tree.Exists(L"a.txt"));

    // A run that ends without an outcome was no undo, and the next one is not one either.
    undo.RunStarted(true);
    EXPECT_TRUE(undo.RunAbandoned());
    EXPECT_FALSE(undo.RunAbandoned());
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace renamory
