// Typed handlers in the route tables: each receives the message's values already unpacked,
// and its answer reaches whoever sent the message.
#include <gtest/gtest.h>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "support/DialogTemplate.h"
#include "support/Pump.h"

#include <vector>

namespace {

using testing_support::EmptyDialogTemplate;

// What the route tables take and refuse for a notification (a refused signature is a
// compile error with a clear message; these are the cases it tells apart).
struct Probe {
    void ByReference(const NMLISTVIEW&) {}
    bool ByPointer(NMTREEVIEWW*, LRESULT*) { return true; }
    LRESULT CustomDraw(NMLVCUSTOMDRAW&) { return 0; }
    void Nothing() {}
    void Header(NMHDR*, LRESULT*) {}
    void NotANotification(RECT*) {}
    void Number(int) {}
    int WrongResult(const NMHDR&) { return 0; }
    LRESULT ResultTwice(NMHDR*, LRESULT*) { return 0; }
};
using fw::detail::NotifyShape;
// Accepted shapes: a notification structure by const reference, by pointer with an LRESULT*
// out-parameter returning bool, or by reference returning LRESULT; no parameters; or the bare
// NMHDR* with an LRESULT*.
static_assert(NotifyShape<decltype(&Probe::ByReference)>::kValid);
static_assert(NotifyShape<decltype(&Probe::ByPointer)>::kValid);
static_assert(NotifyShape<decltype(&Probe::CustomDraw)>::kValid);
static_assert(NotifyShape<decltype(&Probe::Nothing)>::kValid);
static_assert(NotifyShape<decltype(&Probe::Header)>::kValid);
// Refused: a RECT, which is no notification structure; a plain int; an int result; and an LRESULT
// result alongside an LRESULT* out-parameter, which would give two answers.
static_assert(!NotifyShape<decltype(&Probe::NotANotification)>::kValid);
static_assert(!NotifyShape<decltype(&Probe::Number)>::kValid);
static_assert(!NotifyShape<decltype(&Probe::WrongResult)>::kValid);
static_assert(!NotifyShape<decltype(&Probe::ResultTwice)>::kValid);

// These ids go into CreateWindowExW as the child ids, and the notify routes match WM_NOTIFY on
// them.
constexpr UINT kListId = 300;
constexpr UINT kTreeId = 301;
constexpr UINT kStaticId = 302;
// The only timer OnOwnTimer claims; the timer test also sets timer 9, which must reach the next
// route.
constexpr UINT_PTR kOwnTimer = 7;

// A dialog whose public vectors and counters record each typed handler's arguments, so a test can
// send a message and then read what arrived.
class TypedHost : public fw::CDialog {
public:
    TypedHost() : fw::CDialog(0) {}
    HBRUSH Brush() const { return m_brush; }

    struct Size {
        UINT type;
        int cx, cy;
    };
    std::vector<Size> sizes;
    struct Colour {
        HDC dc;
        HWND control;
        UINT kind;
    };
    std::vector<Colour> colours;
    // OnGetMinMaxInfo writes this value, and the size-limits test checks for 123 and 456.
    POINT minTrack{123, 456};
    std::vector<UINT_PTR> ownTimers, otherTimers;
    std::vector<NMLISTVIEW> itemChanges;
    struct Expanding {
        HTREEITEM item;
        UINT action;
    };
    std::vector<Expanding> expandings;
    // The expansion test sets this to decide what OnExpanding writes into the result.
    bool vetoExpanding = false;
    std::vector<DWORD> drawStages;
    int doubleClicks = 0;
    std::vector<int> headerClicks;
    int declinedClicks = 0;
    int clicksAfterDecline = 0;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // The order matters: the tests expect a handler returning false to pass the message to the
        // next route, which both timer routes and both NM_CLICK routes rely on. The header route
        // uses id 0 because the test's header notification carries idFrom 0.
        static constexpr fw::Route routes[] = {
            fw::OnSize<&TypedHost::OnSize>(),
            fw::OnGetMinMaxInfo<&TypedHost::OnGetMinMaxInfo>(),
            fw::OnCtlColor<&TypedHost::OnCtlColor>(),
            fw::OnTimer<&TypedHost::OnOwnTimer>(),
            fw::OnTimer<&TypedHost::OnOtherTimer>(),
            fw::OnNotify<&TypedHost::OnItemChanged>(kListId, LVN_ITEMCHANGED),
            fw::OnNotify<&TypedHost::OnCustomDraw>(kListId, NM_CUSTOMDRAW),
            fw::OnNotify<&TypedHost::OnDoubleClick>(kListId, NM_DBLCLK),
            fw::OnNotify<&TypedHost::OnHeaderClick>(0, HDN_ITEMCLICKW),
            fw::OnNotify<&TypedHost::OnExpanding>(kTreeId, TVN_ITEMEXPANDINGW),
            fw::OnNotify<&TypedHost::DeclineClick>(kListId, NM_CLICK),
            fw::OnNotify<&TypedHost::OnClickAfterDecline>(kListId, NM_CLICK),
        };
        // Anything no route takes goes to the base dialog.
        return fw::Dispatch(*this, routes, msg, wp, lp, result) || fw::CDialog::OnWndMsg(msg, wp, lp, result);
    }
    // Empty overrides, so OK and Cancel commands do nothing to the host.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // The tests expect type from wParam and the client width and height from the halves of lParam.
    void OnSize(UINT type, int cx, int cy) { sizes.push_back({type, cx, cy}); }
    void OnGetMinMaxInfo(MINMAXINFO* info) { info->ptMinTrackSize = minTrack; }
    // Only the statics get the brush; the other kinds are left to the dialog's default.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) {
        colours.push_back({dc, control, kind});
        // nullptr declines, so the test expects an answer other than m_brush for every other kind.
        return kind == CTLCOLOR_STATIC ? m_brush : nullptr;
    }
    bool OnOwnTimer(UINT_PTR id) {
        // Returning false for any other id leaves it to OnOtherTimer; the test expects timer 7
        // never to reach it.
        if (id != kOwnTimer) return false;
        ownTimers.push_back(id);
        return true;
    }
    void OnOtherTimer(UINT_PTR id) { otherTimers.push_back(id); }
    void OnItemChanged(const NMLISTVIEW& change) { itemChanges.push_back(change); }
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) {
        drawStages.push_back(draw.nmcd.dwDrawStage);
        // At CDDS_PREPAINT this asks the list for one CDDS_ITEMPREPAINT notification per item; at
        // every other stage it lets the list draw as usual.
        return draw.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    }
    // No parameters: the route still matches on id and code and simply calls it.
    void OnDoubleClick() { ++doubleClicks; }
    // Takes an LRESULT* but leaves it untouched.
    void OnHeaderClick(const NMHEADERW* click, LRESULT*) { headerClicks.push_back(click->iItem); }
    bool OnExpanding(NMTREEVIEWW* item, LRESULT* result) {
        expandings.push_back({item->itemNew.hItem, item->action});
        *result = vetoExpanding ? TRUE : FALSE;
        return true;
    }
    bool DeclineClick(const NMITEMACTIVATE&) {
        ++declinedClicks;
        // false hands NM_CLICK on to OnClickAfterDecline.
        return false;
    }
    void OnClickAfterDecline() { ++clicksAfterDecline; }

    // A stock brush, so nothing has to delete it.
    HBRUSH m_brush = static_cast<HBRUSH>(::GetStockObject(DKGRAY_BRUSH));
};

class TypedRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the list-view and tree-view classes; without it the Child calls fail and the
        // assertion at the end of SetUp stops the test.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(host.CreateIndirect(dialogTemplate.Get()));
        ::ShowWindow(host.m_hWnd, SW_SHOWNOACTIVATE);
        list = Child(WC_LISTVIEWW, WS_CHILD | WS_VISIBLE | LVS_REPORT, kListId, 0, 0, 200, 120);
        tree = Child(WC_TREEVIEWW, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, kTreeId, 210, 0, 150, 120);
        label = Child(L"STATIC", WS_CHILD | WS_VISIBLE, kStaticId, 0, 130, 100, 20);
        ASSERT_TRUE(list && tree && label);
    }
    void TearDown() override { ::DestroyWindow(host.m_hWnd); }

    // For a child window the HMENU argument is its control id, which the control then puts in
    // idFrom of its notifications.
    HWND Child(const wchar_t* cls, DWORD style, UINT id, int x, int y, int cx, int cy) {
        return ::CreateWindowExW(0, cls, L"text", style, x, y, cx, cy, host.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // Rows go under a single column in the report-view list; the notification and custom-draw
    // tests need them.
    void AddRows(int count) {
        fw::CListCtrl rows(list);
        rows.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
        for (int i = 0; i < count; ++i) rows.InsertItem(i, L"row " + std::to_wstring(i));
    }

    EmptyDialogTemplate dialogTemplate{300, 200, WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT};
    TypedHost host;
    HWND list = nullptr, tree = nullptr, label = nullptr;
};

TEST_F(TypedRoutesTest, SizeHandlerGetsTheTypeAndTheClientSize) {
    // Creating and showing the dialog may already have sent WM_SIZE.
    host.sizes.clear();
    ::SetWindowPos(host.m_hWnd, nullptr, 0, 0, 520, 410, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    ::GetClientRect(host.m_hWnd, &client);
    ASSERT_FALSE(host.sizes.empty());
    EXPECT_EQ(static_cast<UINT>(SIZE_RESTORED), host.sizes.back().type);
    EXPECT_EQ(client.right, host.sizes.back().cx);
    EXPECT_EQ(client.bottom, host.sizes.back().cy);

    // Widths above 32767 stay positive: the halves of lParam are unsigned.
    ::SendMessageW(host.m_hWnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(40000, 7));
    EXPECT_EQ(static_cast<UINT>(SIZE_MAXIMIZED), host.sizes.back().type);
    // Read as signed 16-bit halves, 40000 would come out as 40000 - 65536 = -25536.
    EXPECT_EQ(40000, host.sizes.back().cx);
    EXPECT_EQ(7, host.sizes.back().cy);
}

TEST_F(TypedRoutesTest, SizeLimitsHandlerFillsTheCallersStructure) {
    MINMAXINFO info{};
    ::SendMessageW(host.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(123, info.ptMinTrackSize.x);
    EXPECT_EQ(456, info.ptMinTrackSize.y);
    // No structure: the handler is not called (and nothing crashes).
    EXPECT_EQ(0, ::SendMessageW(host.m_hWnd, WM_GETMINMAXINFO, 0, 0));
}

TEST_F(TypedRoutesTest, ControlColourHandlerGetsTheDcTheControlAndTheKind) {
    // The static asks its parent for colours as it paints.
    host.colours.clear();
    ::RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Painting may send several colour messages, so any matching record will do.
    bool seen = false;
    for (const auto& c : host.colours) seen = seen || (c.control == label && c.kind == CTLCOLOR_STATIC && c.dc);
    EXPECT_TRUE(seen) << "the static's WM_CTLCOLORSTATIC, unpacked";

    const HDC dc = ::GetDC(host.m_hWnd);
    struct Case {
        UINT msg;
        UINT kind;
    };
    // Every message passes the tree as the control, so the kind the handler gets must come from
    // the message, not from the control's class.
    const Case cases[] = {{WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}, {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                          {WM_CTLCOLORBTN, CTLCOLOR_BTN},       {WM_CTLCOLORDLG, CTLCOLOR_DLG},
                          {WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX}, {WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
                          {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}};
    for (const Case& c : cases) {
        host.colours.clear();
        const LRESULT answer = ::SendMessageW(host.m_hWnd, c.msg, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(tree));
        // Exactly one record per message: each reaches the route once.
        ASSERT_EQ(1u, host.colours.size()) << c.msg;
        EXPECT_EQ(dc, host.colours[0].dc);
        EXPECT_EQ(tree, host.colours[0].control);
        EXPECT_EQ(c.kind, host.colours[0].kind);
        // A null brush declines: the dialog's default colours apply instead.
        if (c.kind == CTLCOLOR_STATIC)
            EXPECT_EQ(reinterpret_cast<LRESULT>(host.Brush()), answer);
        else
            EXPECT_NE(reinterpret_cast<LRESULT>(host.Brush()), answer) << c.msg;
    }
    ::ReleaseDC(host.m_hWnd, dc);
}

TEST_F(TypedRoutesTest, TimerHandlerThatDeclinesLeavesTheTimerToTheNextRoute) {
    ::SetTimer(host.m_hWnd, kOwnTimer, 1, nullptr);
    ::SetTimer(host.m_hWnd, 9, 1, nullptr);
    // WM_TIMER is posted, so messages must be pumped until both handlers have run; 5000 ms bounds
    // the wait.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !host.ownTimers.empty() && !host.otherTimers.empty(); }, 5000));
    ::KillTimer(host.m_hWnd, kOwnTimer);
    ::KillTimer(host.m_hWnd, 9);
    for (UINT_PTR id : host.ownTimers) EXPECT_EQ(kOwnTimer, id);
    for (UINT_PTR id : host.otherTimers) EXPECT_EQ(9u, id);
}

TEST_F(TypedRoutesTest, NotificationHandlerReadsItsOwnStructure) {
    AddRows(3);
    host.itemChanges.clear();
    // LVN_ITEMCHANGED is sent during this call, so the record exists once it returns.
    ListView_SetItemState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_FALSE(host.itemChanges.empty());
    // Selecting may produce more than one change; the last is row 2 becoming selected.
    const NMLISTVIEW& change = host.itemChanges.back();
    EXPECT_EQ(list, change.hdr.hwndFrom);
    EXPECT_EQ(2, change.iItem);
    EXPECT_TRUE(change.uNewState & LVIS_SELECTED);
    EXPECT_FALSE(change.uOldState & LVIS_SELECTED);
}

TEST_F(TypedRoutesTest, NotificationResultsReachTheControl) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(L"root");
    const HTREEITEM root = TreeView_InsertItem(tree, &insert);
    TVINSERTSTRUCTW child = insert;
    child.hParent = root;
    child.item.pszText = const_cast<wchar_t*>(L"child");
    // The root needs a child, or it has nothing to expand.
    TreeView_InsertItem(tree, &child);

    // TRUE in the result stops the expansion; FALSE lets it happen.
    host.vetoExpanding = true;
    // The tree sends TVN_ITEMEXPANDINGW before expanding, and the vetoed answer keeps the root
    // closed.
    TreeView_Expand(tree, root, TVE_EXPAND);
    ASSERT_EQ(1u, host.expandings.size());
    EXPECT_EQ(root, host.expandings[0].item);
    EXPECT_EQ(static_cast<UINT>(TVE_EXPAND), host.expandings[0].action);
    EXPECT_FALSE(TreeView_GetItemState(tree, root, TVIS_EXPANDED) & TVIS_EXPANDED);
    host.vetoExpanding = false;
    // With vetoExpanding false the handler answers FALSE, so this time the root opens.
    TreeView_Expand(tree, root, TVE_EXPAND);
    EXPECT_TRUE(TreeView_GetItemState(tree, root, TVIS_EXPANDED) & TVIS_EXPANDED);

    // A returned LRESULT is the answer: asking for item notifications at the start of a
    // paint brings one per row drawn.
    AddRows(2);
    host.drawStages.clear();
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_FALSE(host.drawStages.empty());
    EXPECT_EQ(static_cast<DWORD>(CDDS_PREPAINT), host.drawStages.front());
    int itemStages = 0;
    for (DWORD stage : host.drawStages) itemStages += stage == CDDS_ITEMPREPAINT;
    EXPECT_GE(itemStages, 2);
}

TEST_F(TypedRoutesTest, NotificationsWithOtherStructuresAndNone) {
    // Built by hand: a double click and a header click need a real mouse.
    NMITEMACTIVATE click{};
    // In order: hwndFrom, idFrom and code.
    click.hdr = {list, kListId, static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageW(host.m_hWnd, WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(1, host.doubleClicks);

    NMHEADERW header{};
    // idFrom 0 is what the header route matches.
    header.hdr = {ListView_GetHeader(list), 0, static_cast<UINT>(HDN_ITEMCLICKW)};
    header.iItem = 4;
    ::SendMessageW(host.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(1u, host.headerClicks.size());
    EXPECT_EQ(4, host.headerClicks[0]);

    // A handler that declines passes the notification on to the next route.
    click.hdr.code = static_cast<UINT>(NM_CLICK);
    ::SendMessageW(host.m_hWnd, WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
    // One click seen by the declining handler, one by the route after it, and the double-click
    // count unchanged: NM_CLICK never reached OnDoubleClick.
    EXPECT_EQ(1, host.declinedClicks);
    EXPECT_EQ(1, host.clicksAfterDecline);
    EXPECT_EQ(1, host.doubleClicks);
}

}  // namespace
