/*
 * Exercises the window framework: route tables and Dispatch, reflected notifications, the map from
 * HWND to object, subclassing and unsubclassing, batched progress steps, the message box seam, GDI
 * select guards and RedrawHold. The FrameworkTest fixture builds a HostDialog from an empty
 * template. It adds a tree view with control id 100, subclassed by the dialog's SelfExpandingTree,
 * and gives it a root with one child so expanding the root sends real notifications. HostDialog's
 * routes count what reaches the parent; SelfExpandingTree's route counts what the child handles
 * itself.
 */
#include <gtest/gtest.h>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/RedrawHold.h"
#include "support/DialogTemplate.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"

namespace {

using testing_support::EmptyDialogTemplate;

// A tree that handles its own expanding notification.
class SelfExpandingTree : public fw::CTreeCtrl {
public:
    // Counts the TVN_ITEMEXPANDINGW notifications that reached the child through reflection.
    int expanding = 0;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // Dispatch tries these routes first; when none matches, the call falls through to the base
        // class, so unhandled messages keep their default handling.
        static constexpr fw::Route routes[] = {
            fw::OnReflectNotify<&SelfExpandingTree::OnExpanding>(TVN_ITEMEXPANDINGW),
        };
        return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
               fw::CTreeCtrl::OnWndMsg(msg, wp, lp, result);
    }

private:
    // A result of 0 lets the expansion go ahead, so the TVN_ITEMEXPANDEDW that follows is still
    // sent.
    void OnExpanding(NMHDR*, LRESULT* result) {
        ++expanding;
        *result = 0;
    }
};

class HostDialog : public fw::CDialog {
public:
    HostDialog() : fw::CDialog(0) {}
    SelfExpandingTree tree;
    int parentExpanding = 0;
    int parentExpanded = 0;
    int okCount = 0;
    int buttonClicks = 0;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // Id 100 matches the tree created in SetUp and id 200 the button in the commands test, so
        // these routes only fire for those controls.
        static constexpr fw::Route routes[] = {
            fw::OnNotify<&HostDialog::OnExpanding>(100, TVN_ITEMEXPANDINGW),
            fw::OnNotify<&HostDialog::OnExpanded>(100, TVN_ITEMEXPANDEDW),
            fw::OnCommand<&HostDialog::OnButton>(200),
            fw::OnMessage<&HostDialog::OnQueryDragIcon>(WM_QUERYDRAGICON),
            fw::OnMessage<&HostDialog::OnCtlColor>(WM_CTLCOLORSTATIC),
        };
        return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
               fw::CDialog::OnWndMsg(msg, wp, lp, result);
    }
    // OnOK only counts, so the Enter test can see IDOK arrive.
    void OnOK() override { ++okCount; }
    void OnCancel() override {}

private:
    void OnExpanding(NMHDR*, LRESULT*) { ++parentExpanding; }
    void OnExpanded(NMHDR*, LRESULT*) { ++parentExpanded; }
    void OnButton() { ++buttonClicks; }
    // 0x1234 is a value no default handling would give, so the test can tell this handler produced
    // it.
    LRESULT OnQueryDragIcon(WPARAM, LPARAM) { return 0x1234; }
    LRESULT OnCtlColor(WPARAM, LPARAM) {
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ICC_WIN95_CLASSES registers the tree view class used below.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        // The HMENU argument of a child window carries its control id, here the 100 the dialog's
        // notify routes look for.
        HWND tree = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS,
                                      0, 0, 100, 100, dialog.m_hWnd,
                                      reinterpret_cast<HMENU>(100), nullptr, nullptr);
        ASSERT_TRUE(dialog.tree.SubclassWindow(tree));
        root = dialog.tree.InsertItem(L"root", 0, 0);
        // A child under root is needed, or the root has nothing to expand and no notifications are
        // sent.
        dialog.tree.InsertItem(L"child", 0, 0, root);
    }

    EmptyDialogTemplate dialogTemplate;
    HostDialog dialog;
    HTREEITEM root = nullptr;
};

TEST_F(FrameworkTest, ReflectedNotificationReachesTheChildAndNotTheParent) {
    // Expected path: TVN_ITEMEXPANDINGW is handled by the tree's reflect route and stops there,
    // while TVN_ITEMEXPANDEDW, which the tree has no route for, reaches HostDialog's map.
    dialog.tree.Expand(root, TVE_EXPAND);
    EXPECT_EQ(1, dialog.tree.expanding);
    EXPECT_EQ(0, dialog.parentExpanding);
    // A notification the child does not handle goes on to the parent's map.
    EXPECT_EQ(1, dialog.parentExpanded);
}

TEST_F(FrameworkTest, ObjectsAreFoundFromTheirWindowsAndLetGoOnDestroy) {
    EXPECT_EQ(&dialog, fw::CWnd::FromHandle(dialog.m_hWnd));
    EXPECT_EQ(&dialog.tree, fw::CWnd::FromHandle(dialog.tree.m_hWnd));
    HWND tree = dialog.tree.m_hWnd;
    ::DestroyWindow(tree);
    // Destroying the window must clear the object's m_hWnd and remove the map entry, so FromHandle
    // on the stale handle finds nothing.
    EXPECT_EQ(nullptr, dialog.tree.m_hWnd);
    EXPECT_EQ(nullptr, fw::CWnd::FromHandle(tree));
}

TEST_F(FrameworkTest, DialogResultsGoWhereTheDialogManagerLooks) {
    // DWLP_MSGRESULT for ordinary messages; the value itself for the documented exceptions.
    EXPECT_EQ(0x1234, ::SendMessageW(dialog.m_hWnd, WM_QUERYDRAGICON, 0, 0));
    // Like WM_QUERYDRAGICON, a WM_CTLCOLORSTATIC brush must come back as the send's direct result.
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH)),
              ::SendMessageW(dialog.m_hWnd, WM_CTLCOLORSTATIC, 0, 0));
}

TEST_F(FrameworkTest, CommandsAndKeyboardReachTheirHandlers) {
    // Control id 200 makes BM_CLICK's WM_COMMAND match the OnCommand route, so buttonClicks goes
    // from 0 to 1.
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                                    120, 50, 20, dialog.m_hWnd, reinterpret_cast<HMENU>(200),
                                    nullptr, nullptr);
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(1, dialog.buttonClicks);

    // Enter in a dialog becomes IDOK through the dialog keyboard in PreTranslate.
    ::PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
    // Posted rather than sent, so the key goes through the message loop where PreTranslate runs;
    // PumpUntil gives up after 2000 ms.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return dialog.okCount == 1; }, 2000));
}

// Someone else subclassing a control on top of ours: when our object lets go first, the
// other procedure keeps working and messages still reach the control's own procedure.
WNDPROC g_outerPrevious = nullptr;
// Counts TVM_GETCOUNT seen by the outer procedure and hands every message to the procedure it
// replaced.
int g_outerMessages = 0;
LRESULT CALLBACK OuterProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == TVM_GETCOUNT) ++g_outerMessages;
    return ::CallWindowProcW(g_outerPrevious, wnd, msg, wp, lp);
}

TEST_F(FrameworkTest, SubclassingReplacesAndRestoresTheWindowProcedure) {
    HWND tree = dialog.tree.m_hWnd;
    // The procedure installed by SubclassWindow in SetUp, kept to check that subclassing again
    // puts the same one back.
    const LONG_PTR ours = ::GetWindowLongPtrW(tree, GWLP_WNDPROC);
    dialog.tree.UnsubclassWindow();
    EXPECT_EQ(nullptr, fw::CWnd::FromHandle(tree));
    const LONG_PTR original = ::GetWindowLongPtrW(tree, GWLP_WNDPROC);
    EXPECT_NE(ours, original);

    ASSERT_TRUE(dialog.tree.SubclassWindow(tree));
    EXPECT_EQ(ours, ::GetWindowLongPtrW(tree, GWLP_WNDPROC));
    g_outerMessages = 0;
    // OuterProc now sits above ours, so our procedure is no longer the window procedure.
    g_outerPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProc)));
    // Unsubclassing while not on top must not overwrite OuterProc, or OuterProc's chain would be
    // cut.
    dialog.tree.UnsubclassWindow();
    // Ours stays in the other's chain and passes everything on.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&OuterProc), ::GetWindowLongPtrW(tree, GWLP_WNDPROC));
    // Two items, root and child, answered by the control's own procedure through both OuterProc
    // and ours; OuterProc's count goes from 0 to 1.
    EXPECT_EQ(2u, static_cast<unsigned>(::SendMessageW(tree, TVM_GETCOUNT, 0, 0)));
    EXPECT_EQ(1, g_outerMessages);
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // With the object let go, the expansion no longer reaches the tree's reflect route, so the
    // notification falls to the parent's: tree count stays 0, parent count becomes 1.
    EXPECT_EQ(0, dialog.tree.expanding);
    EXPECT_EQ(1, dialog.parentExpanding);
}

// Many steps at once leave the bar where as many single steps would, wrapping included.
TEST(ProgressSteps, ManyStepsAtOnceEndWhereSingleStepsEnd) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    // A range, a step, a starting position and how many steps to take, run both one at a time and
    // as one batch.
    struct Case {
        int low, high, step, start;
        size_t steps;
    };
    // The cases cover zero steps, steps that exactly reach the top, steps past the top that wrap,
    // thousands of steps, a step that skips the top, a range not starting at 0, a negative step, a
    // zero step, a range with no width and a range ending at 65535.
    const Case cases[] = {
        {0, 100, 10, 0, 0},  {0, 100, 10, 0, 10},  {0, 100, 10, 0, 11},   {0, 100, 10, 40, 2003},
        {0, 100, 30, 0, 4},  {0, 100, 7, 95, 1},   {5, 37, 10, 5, 12},    {0, 100, -10, 0, 25},
        {0, 100, 0, 40, 9},  {20, 20, 10, 20, 3},  {0, 65535, 100, 65500, 3},
    };
    for (const Case& c : cases) {
        fw::CProgressCtrl single, batched;
        // Both bars get the same range, step and start, so any difference comes only from how the
        // steps are taken.
        for (fw::CProgressCtrl* bar : {&single, &batched}) {
            HWND wnd = ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_POPUP, 0, 0, 100, 10, nullptr,
                                         nullptr, nullptr, nullptr);
            ASSERT_TRUE(bar->SubclassWindow(wnd));
            bar->SetRange(c.low, c.high);
            bar->SetStep(c.step);
            bar->SetPos(c.start);
        }
        for (size_t i = 0; i < c.steps; ++i) single.StepIt();
        const int before = batched.GetPos();
        // StepIt(n) must return the position before stepping, as a single step does.
        EXPECT_EQ(before, batched.StepIt(c.steps));
        EXPECT_EQ(single.GetPos(), batched.GetPos())
            << c.low << ".." << c.high << " step " << c.step << " from " << c.start << " x" << c.steps;
        ::DestroyWindow(single.m_hWnd);
        ::DestroyWindow(batched.m_hWnd);
    }
}

// The recorder takes the place of the real box: Answer scripts the reply to the next call, and the
// unscripted second call gets IDOK back.
TEST(MessageBoxSeam, RecorderCapturesCallsAndScriptsAnswers) {
    testing_support::MessageBoxRecorder recorder;
    recorder.Answer(IDNO);
    EXPECT_EQ(IDNO, fw::ShowMessageBox(nullptr, L"first", L"caption", MB_YESNO));
    EXPECT_EQ(IDOK, fw::ShowMessageBox(nullptr, L"second", L"caption", MB_OK));
    ASSERT_EQ(2u, recorder.Calls().size());
    EXPECT_EQ(L"first", recorder.Calls()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), recorder.Calls()[0].style);
}

// A memory DC starts with a stock brush selected; the guard must put that exact object back when
// it goes out of scope.
TEST(GdiWrappers, SelectGuardPutsThePreviousObjectBack) {
    fw::CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ original = ::GetCurrentObject(dc, OBJ_BRUSH);
    fw::CBrush brush = fw::MakeSolidBrush(RGB(1, 2, 3));
    {
        fw::SelectGuard guard(dc, brush);
        EXPECT_EQ(brush.Get(), ::GetCurrentObject(dc, OBJ_BRUSH));
    }
    EXPECT_EQ(original, ::GetCurrentObject(dc, OBJ_BRUSH));
}

// Turning drawing off hides a window from IsWindowVisible (the default handling of
// WM_SETREDRAW clears WS_VISIBLE), which is how the hold is seen here.
TEST(RedrawHold, DrawingComesBackOnceWhenTheLastOwnerLetsGo) {
    HWND wnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(nullptr, wnd);
    {
        fw::RedrawHold hold(wnd);
        EXPECT_FALSE(::IsWindowVisible(wnd));
        // Moving hands the hold over; the moved-from hold tests false, and its Release must not
        // turn drawing back on while `moved` still holds it.
        fw::RedrawHold moved = std::move(hold);
        EXPECT_FALSE(hold);
        hold.Release();
        EXPECT_FALSE(::IsWindowVisible(wnd)) << "a moved-from hold gives nothing back";
        EXPECT_TRUE(moved);
    }
    // Drawing returns only when `moved`, the last holder, goes out of scope.
    EXPECT_TRUE(::IsWindowVisible(wnd));
    // A window destroyed during the hold is left alone.
    fw::RedrawHold late(wnd);
    ::DestroyWindow(wnd);
    // Releasing after the window is gone must neither fail nor touch it, and still leaves the hold
    // empty.
    late.Release();
    EXPECT_FALSE(late);
}

}  // namespace
