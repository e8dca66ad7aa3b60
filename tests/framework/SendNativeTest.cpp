// Messages sent past our own subclass: which procedures see them, and the list view's row
// helpers built on that.
#include <gtest/gtest.h>

#include "framework/Controls.h"

#include <string>
#include <vector>

namespace {

// A list whose own routes answer LVM_GETITEMCOUNT with a made-up count, so a message that
// went through our procedure is told apart from one that went past it.
class CountingList : public fw::CListCtrl {
public:
    static constexpr LRESULT kOurCount = 999;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        static constexpr fw::Route routes[] = {
            fw::OnMessage<&CountingList::OnGetItemCount>(LVM_GETITEMCOUNT),
        };
        return fw::Dispatch(*this, routes, msg, wp, lp, result) || fw::CListCtrl::OnWndMsg(msg, wp, lp, result);
    }

private:
    LRESULT OnGetItemCount(WPARAM, LPARAM) { return kOurCount; }
};

// A SetWindowSubclass procedure that counts the LVM_GETITEMCOUNT it sees.
LRESULT CALLBACK CountingSubclass(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    if (msg == LVM_GETITEMCOUNT) ++*reinterpret_cast<int*>(data);
    return ::DefSubclassProc(wnd, msg, wp, lp);
}
constexpr UINT_PTR kSubclassId = 1;

// A procedure put on top of ours by replacing the window procedure (a SetWindowSubclass
// chain is a single procedure: a second SetWindowSubclass joins the chain already below
// ours).
WNDPROC g_abovePrevious = nullptr;
int g_above = 0;
LRESULT CALLBACK AboveProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == LVM_GETITEMCOUNT) ++g_above;
    return ::CallWindowProcW(g_abovePrevious, wnd, msg, wp, lp);
}

class SendNativeTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        wnd = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(nullptr, wnd);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        ::SendMessageW(wnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        ::SendMessageW(wnd, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    }
    void TearDown() override {
        if (::IsWindow(wnd)) {
            ::RemoveWindowSubclass(wnd, &CountingSubclass, kSubclassId);
            ::DestroyWindow(wnd);
        }
    }

    HWND wnd = nullptr;
    int subclassed = 0;
};

TEST_F(SendNativeTest, GoesPastOurProcedureButThroughTheSubclassesBelowIt) {
    // A subclass installed before ours (it is what our procedure replaced) and a procedure
    // put on top of ours afterwards.
    int& below = subclassed;
    ASSERT_TRUE(::SetWindowSubclass(wnd, &CountingSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(&below)));
    CountingList list;
    ASSERT_TRUE(list.SubclassWindow(wnd));
    g_above = 0;
    g_abovePrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AboveProc)));
    list.InsertItem(0, L"row");

    // An ordinary send passes every procedure from the top, ours included.
    EXPECT_EQ(CountingList::kOurCount, list.SendMessage(LVM_GETITEMCOUNT));
    EXPECT_EQ(1, g_above);
    EXPECT_EQ(0, below) << "our route answered; nothing below it is asked";

    // The native send starts just below ours: the subclass installed before ours sees it
    // and the control answers; neither ours nor the one on top is involved. (Calling the
    // class procedure would skip the subclass below too.)
    g_above = below = 0;
    EXPECT_EQ(1, list.SendNative(LVM_GETITEMCOUNT));
    EXPECT_EQ(1, list.NativeRowCount());
    EXPECT_EQ(2, below);
    EXPECT_EQ(0, g_above);

    ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_abovePrevious));
    list.UnsubclassWindow();
}

TEST_F(SendNativeTest, WindowWeDidNotSubclassGetsAPlainSend) {
    ASSERT_TRUE(::SetWindowSubclass(wnd, &CountingSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(&subclassed)));
    const fw::CListCtrl borrowed(wnd);
    EXPECT_EQ(0, borrowed.NativeRowCount());
    EXPECT_EQ(1, subclassed);
    // The view leaves the window as it was when it goes.
    const LONG_PTR procedure = ::GetWindowLongPtrW(wnd, GWLP_WNDPROC);
    { const fw::CListCtrl passing(wnd); }
    EXPECT_TRUE(::IsWindow(wnd));
    EXPECT_EQ(procedure, ::GetWindowLongPtrW(wnd, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, fw::CWnd::FromHandle(wnd));
    EXPECT_EQ(0, borrowed.NativeRowCount());
    EXPECT_EQ(2, subclassed);
}

TEST_F(SendNativeTest, RowHelpersWriteAndReadCellsOfAnyLength) {
    fw::CListCtrl list;
    ASSERT_TRUE(list.SubclassWindow(wnd));
    const size_t lengths[] = {0, 1, 259, 260, 261, 511, 512, 600, 5000};
    list.NativeReserveRows(static_cast<int>(std::size(lengths)));
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < std::size(lengths); ++i) {
        std::wstring text(lengths[i], L'a');
        for (size_t c = 0; c < text.size(); ++c) text[c] = static_cast<wchar_t>(L'a' + (c + i) % 26);
        texts.push_back(text);
        // Each new row at the top, as the file list adds dropped paths.
        ASSERT_EQ(0, list.NativeInsertRow(0, text.c_str())) << lengths[i];
        EXPECT_TRUE(list.NativeSetCell(0, 1, (L"second " + std::to_wstring(i)).c_str()));
    }
    ASSERT_EQ(static_cast<int>(std::size(lengths)), list.NativeRowCount());
    for (size_t i = 0; i < std::size(lengths); ++i) {
        const int row = static_cast<int>(std::size(lengths) - 1 - i);
        EXPECT_EQ(texts[i], list.NativeCellText(row, 0)) << lengths[i];
        EXPECT_EQ(texts[i], list.GetItemText(row, 0)) << lengths[i];
        EXPECT_EQ(L"second " + std::to_wstring(i), list.NativeCellText(row, 1));

        // Into a buffer: cut to fit, terminated, the length of what was copied.
        wchar_t buffer[MAX_PATH];
        const size_t copied = list.NativeReadCell(row, 0, buffer);
        const size_t expected = std::min<size_t>(lengths[i], MAX_PATH - 1);
        EXPECT_EQ(expected, copied) << lengths[i];
        EXPECT_EQ(texts[i].substr(0, expected), std::wstring(buffer)) << lengths[i];
    }
    // A whole item, image and state included, as a drop inserts it.
    wchar_t text[] = L"cut row";
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = list.NativeRowCount();
    item.pszText = text;
    item.state = LVIS_CUT;
    item.stateMask = LVIS_CUT;
    const int at = list.NativeInsertItem(item);
    ASSERT_EQ(static_cast<int>(std::size(lengths)), at);
    EXPECT_EQ(L"cut row", list.NativeCellText(at, 0));
    EXPECT_EQ(static_cast<UINT>(LVIS_CUT), list.GetItemState(at, LVIS_CUT));
    // An empty buffer takes nothing.
    EXPECT_EQ(0u, list.NativeReadCell(at, 0, std::span<wchar_t>()));
}

}  // namespace
