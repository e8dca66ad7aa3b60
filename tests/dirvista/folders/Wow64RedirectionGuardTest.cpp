/*
 * Tests that the folder size walk and the tree's child-folder listing turn WOW64 file system
 * redirection off and back on in matched pairs on the working thread. The fixture swaps the
 * guard's two system calls for fakes through ReplaceApi in SetUp and puts the previous pair back
 * in TearDown. The fakes log every call with its thread and value and keep a depth counter that
 * the tests read. ExpectBalanced reads the log as disable/revert pairs. Hooks in the walk and a
 * wrapped window procedure sample the depth while code outside the guard runs; the last test uses
 * the real calls with nested guards.
 */
#include <gtest/gtest.h>

#include "dirvista/folders/FolderTreeView.h"
#include "dirvista/folders/FolderWalkControl.h"
#include "framework/Wow64RedirectionGuard.h"
#include "support/Fixture.h"

#include <thread>
#include <vector>

namespace {

using fw::Wow64RedirectionGuard;

// Stands in for the system functions: records each call and its thread.
struct RedirectionCall {
    bool disable;
    DWORD thread;
    PVOID value;
};
// Shared by the fakes and the checks; SetUp empties it so each test sees only its own calls.
std::vector<RedirectionCall> g_calls;
int g_disabledDepth = 0;

// Hands out 0x100 plus the current depth, so nested disables get distinct values (0x100, then
// 0x101) and a revert passing the wrong one shows up in ExpectBalanced.
BOOL WINAPI FakeDisable(PVOID* oldValue) {
    *oldValue = reinterpret_cast<PVOID>(static_cast<INT_PTR>(0x100 + g_disabledDepth));
    ++g_disabledDepth;
    g_calls.push_back({true, ::GetCurrentThreadId(), *oldValue});
    return TRUE;
}

BOOL WINAPI FakeRevert(PVOID oldValue) {
    // Accepts any value; whether it matches its disable is judged afterwards from the log.
    --g_disabledDepth;
    g_calls.push_back({false, ::GetCurrentThreadId(), oldValue});
    return TRUE;
}

class RedirectionWatch : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_disabledDepth = 0;
        // Keeps whatever pair was installed before so TearDown restores exactly that, not the
        // system pair.
        m_previous = Wow64RedirectionGuard::ReplaceApi({&FakeDisable, &FakeRevert});
    }
    void TearDown() override { Wow64RedirectionGuard::ReplaceApi(m_previous); }

    // Every disable is matched by a revert with its value, on the same thread, and
    // redirection is back on at the end.
    static void ExpectBalanced() {
        ASSERT_FALSE(g_calls.empty());
        // Pairs must be adjacent, so a nested disable, disable, revert, revert sequence fails the
        // per-pair checks below.
        ASSERT_EQ(0u, g_calls.size() % 2);
        for (size_t i = 0; i < g_calls.size(); i += 2) {
            EXPECT_TRUE(g_calls[i].disable);
            EXPECT_FALSE(g_calls[i + 1].disable);
            EXPECT_EQ(g_calls[i].value, g_calls[i + 1].value);
            EXPECT_EQ(g_calls[i].thread, g_calls[i + 1].thread);
        }
        EXPECT_EQ(0, g_disabledDepth);
    }

private:
    Wow64RedirectionGuard::Api m_previous{};
};

TEST_F(RedirectionWatch, SizeWalkTurnsRedirectionOffOnItsThreadAndBackOn) {
    testing_support::FixtureTree fixture;
    fixture.File(L"sub\\f", 2);
    DWORD walkThread = 0;
    // The walk runs on a thread of its own so the thread check below compares against a thread
    // other than the test's.
    std::thread walker([&] {
        walkThread = ::GetCurrentThreadId();
        EXPECT_EQ(2u, dirvista::CFolderTreeView::GetFolderSize(fixture.Root().c_str(), nullptr));
    });
    walker.join();
    ExpectBalanced();
    // Only the first call is tied to the walk's thread; the pair checks extend it to every call.
    EXPECT_EQ(walkThread, g_calls.front().thread);
}

TEST_F(RedirectionWatch, TreeListingTurnsRedirectionOffAndBackOn) {
    testing_support::FixtureTree fixture;
    fixture.Folder(L"sub");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    dirvista::CFolderTreeView tree;
    ASSERT_TRUE(tree.SubclassWindow(::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP, 0, 0, 100, 100,
                                                      nullptr, nullptr, nullptr, nullptr)));
    EXPECT_TRUE(tree.InsertChildFolders(TVI_ROOT, fixture.Root().c_str()));
    // The fixture has exactly one child folder, so one item.
    EXPECT_EQ(1u, tree.GetCount());
    ::DestroyWindow(tree.m_hWnd);
    ExpectBalanced();
}

// Redirection is off only around the opens and queries: not while the walk calls out
// (progress, the caller's hook) and not while the tree inserts items (a window procedure,
// which may load a DLL).
TEST_F(RedirectionWatch, RedirectionIsOnWhileTheWalkCallsOutAndWhileTheTreeInserts) {
    testing_support::FixtureTree fixture;
    fixture.File(L"sub\\f", 2);
    fixture.Folder(L"sub2");
    dirvista::FolderWalkControl control;
    std::vector<int> depthOnEnter;
    // Called on entering the root, sub and sub2, giving the three samples expected below.
    control.onEnterDirectory = [&](const wchar_t*) { depthOnEnter.push_back(g_disabledDepth); };
    EXPECT_EQ(2u, dirvista::CFolderTreeView::GetFolderSize(fixture.Root().c_str(), nullptr, &control));
    EXPECT_EQ(depthOnEnter, (std::vector<int>{0, 0, 0}));
    ExpectBalanced();

    // The depth is not reset here; ExpectBalanced has just required it to be 0.
    g_calls.clear();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    dirvista::CFolderTreeView tree;
    ASSERT_TRUE(tree.SubclassWindow(::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP, 0, 0, 100, 100,
                                                      nullptr, nullptr, nullptr, nullptr)));
    // Watches the insertions on their way into the control.
    static std::vector<int>* s_pDepthOnInsert = nullptr;
    static WNDPROC s_previous = nullptr;
    std::vector<int> depthOnInsert;
    s_pDepthOnInsert = &depthOnInsert;
    // The captureless lambda becomes a plain function pointer through unary plus, which is why its
    // state lives in statics.
    s_previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        tree.m_hWnd, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND wnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == TVM_INSERTITEMW && s_pDepthOnInsert) s_pDepthOnInsert->push_back(g_disabledDepth);
            return ::CallWindowProcW(s_previous, wnd, msg, wp, lp);
        })));
    EXPECT_TRUE(tree.InsertChildFolders(TVI_ROOT, fixture.Root().c_str()));
    EXPECT_EQ(depthOnInsert, (std::vector<int>{0, 0}));
    ::SetWindowLongPtrW(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_previous));
    // Cleared so the static never points at the local vector after the test returns.
    s_pDepthOnInsert = nullptr;
    ::DestroyWindow(tree.m_hWnd);
    ExpectBalanced();
}

// Not under the fixture, so the real system calls are used.
TEST(Wow64RedirectionGuard, IsHarmlessWhereThereIsNoRedirection) {
    {
        Wow64RedirectionGuard outer;
        Wow64RedirectionGuard inner;
#ifdef _WIN64
        EXPECT_FALSE(outer.IsActive());  // a 64-bit program is never redirected
        EXPECT_FALSE(inner.IsActive());
#endif
    }
    // System32 is still reachable afterwards.
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    // If redirection were left off, this path would still resolve but to a different folder; the
    // check only needs it to exist.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(system));
}

}  // namespace
