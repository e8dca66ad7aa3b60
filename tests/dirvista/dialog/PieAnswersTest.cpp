// The pie in the main window: hovering a slice names it in a tooltip, clicking it selects
// and shows its row.
#include <gtest/gtest.h>

#include "dirvista/DirvistaDlg.h"
#include "support/Fixture.h"
#include "support/Pump.h"

#include <cmath>
#include <string>

namespace {

using testing_support::FixtureTree;
using testing_support::PumpUntil;

class PieAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // d00 holds 1 KB, d01 2 KB, ... d29 30 KB: 465 KB in all.
        for (int i = 0; i < 30; ++i) {
            wchar_t name[16] = {};
            _snwprintf(name, 15, L"d%02d\\f", i);
            drive.File(name, static_cast<size_t>(i + 1) * 1024);
        }
        dlg = std::make_unique<CDirvistaDlg>();
        ASSERT_TRUE(dlg->Create());
        dlg->OpenFolder(L"T:\\");
        ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
        ASSERT_EQ(dlg->List().GetItemCount(), 30);
    }
    void TearDown() override { dlg.reset(); }

    // A client point of the pie near the rim in the middle of the folder's slice, by the
    // angles the pie's layout gave its slices (near the rim, so that a thin slice is
    // several pixels wide there).
    POINT InSliceOf(const std::wstring& path) {
        const auto pie = dirvista::PieGeometry::FromClient(dlg->Pie().GetClientRect());
        dlg->Pie().LayoutSlices(pie.cx, pie.cy, pie.radius);
        double start = 0.0;
        auto slices = dlg->Pie().m_slices.Traverse();
        for (const dirvista::SliceNode* node = slices.Head(); node; node = node->m_pNext) {
            if (node->m_pLabel && *node->m_pLabel == path) {
                const double middle = (start + node->m_endAngle) / 2;
                return {pie.cx + static_cast<int>(std::lround(pie.radius * 0.95 * std::cos(middle))),
                        pie.cy - static_cast<int>(std::lround(pie.radius * 0.95 * std::sin(middle)))};
            }
            start = node->m_endAngle;
        }
        ADD_FAILURE() << "no slice for the folder";
        return {};
    }
    std::wstring ToolText() {
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dlg->Pie().m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(dlg->Pie().m_hWnd);
        tool.lpszText = text;
        ::SendMessageW(dlg->Pie().TipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return text;
    }
    void Mouse(UINT msg, POINT at) {
        dlg->Pie().SendMessage(msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }

    FixtureTree drive{L'T'};
    std::unique_ptr<CDirvistaDlg> dlg;
};

TEST_F(PieAnswersTest, HoveringASliceNamesItsFolderSizeAndShare) {
    const struct {
        const wchar_t* path;
        const wchar_t* text;
    } cases[] = {
        {L"T:\\\\d29", L"d29 \u2014 30 KB \u2014 6.5 %"},
        {L"T:\\\\d00", L"d00 \u2014 1 KB \u2014 0.2 %"},
        {L"T:\\\\d14", L"d14 \u2014 15 KB \u2014 3.2 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Mouse(WM_MOUSEMOVE, InSliceOf(c.path));
        EXPECT_EQ(dlg->Pie().TipText(), c.text);
        ASSERT_NE(dlg->Pie().TipWindow(), nullptr);
        EXPECT_EQ(ToolText(), c.text);
    }
    // Outside the disc (the control's top-left corner) no slice is named.
    Mouse(WM_MOUSEMOVE, {1, 1});
    EXPECT_EQ(dlg->Pie().TipText(), L"");
    EXPECT_EQ(ToolText(), L"");
}

TEST_F(PieAnswersTest, ClickingASliceSelectsAndShowsItsRow) {
    // The list shows a few rows; d29's is the last, out of view.
    EXPECT_EQ(dlg->List().SendMessage(LVM_GETTOPINDEX), 0);
    for (const wchar_t* path : {L"T:\\\\d29", L"T:\\\\d03"}) {
        SCOPED_TRACE(path);
        Mouse(WM_LBUTTONDOWN, InSliceOf(path));
        Mouse(WM_LBUTTONUP, InSliceOf(path));
        const int selected = dlg->List().GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(dlg->List().GetItemText(selected, 0), path);
        EXPECT_EQ(dlg->List().GetNextItem(selected, LVNI_SELECTED), -1);  // the only one
        RECT row{};
        row.left = LVIR_BOUNDS;
        dlg->List().SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&row));
        const RECT list = dlg->List().GetClientRect();
        EXPECT_GE(row.top, list.top);
        EXPECT_LE(row.bottom, list.bottom);
    }
    // A click outside the disc changes nothing; no scan starts from a slice click.
    Mouse(WM_LBUTTONDOWN, {1, 1});
    EXPECT_EQ(dlg->List().GetItemText(dlg->List().GetNextItem(-1, LVNI_SELECTED), 0), L"T:\\\\d03");
    EXPECT_FALSE(dlg->IsScanning());
}

}  // namespace
