// The viewer on screens of more than 96 DPI. These tests run twice: with the rest of the
// suite at 96 DPI, and in a prefix whose screen is set to 144 DPI (the 150 % setting).
#include <gtest/gtest.h>

#include "dirvista/DirvistaDlg.h"
#include "dirvista/pie/SliceColors.h"
#include "dirvista/scan/SliceImageStrip.h"
#include "framework/Dpi.h"
#include "support/Canvas.h"

#include <memory>

namespace {

// The main dialog's client area at 96 DPI, from its template and font.
constexpr SIZE kClientAt96{750, 510};

UINT ScreenDpi() { return fw::WindowDpi(nullptr); }

// The dialog is laid out in dialog units, which follow the font, which follows the screen's
// setting: at 150 % the window comes out 1.5 times larger (within the font's rounding), so
// Windows has nothing to stretch and nothing is blurred.
TEST(ScreenDpi, TheMainDialogGrowsWithTheScreensSetting) {
    auto dialog = std::make_unique<CDirvistaDlg>();
    ASSERT_TRUE(dialog->Create());
    RECT client{};
    ::GetClientRect(dialog->m_hWnd, &client);
    const double scale = ScreenDpi() / 96.0;
    // Widths follow the font's average character width, a whole number of pixels that does
    // not grow exactly with the setting: within 10 % of the scale.
    EXPECT_GE(client.right, kClientAt96.cx * scale * 0.90) << "at " << ScreenDpi() << " DPI";
    EXPECT_LE(client.right, kClientAt96.cx * scale * 1.06) << "at " << ScreenDpi() << " DPI";
    EXPECT_NEAR(client.bottom, kClientAt96.cy * scale, kClientAt96.cy * scale * 0.06)
        << "at " << ScreenDpi() << " DPI";
}

// The tree's icons and the rows' colour squares are 16 pixels at 96 DPI and grow with the
// screen, so Windows does not stretch them and they are not blurred.
TEST(ScreenDpi, TreeIconsAndRowSquaresAreSizedForTheScreen) {
    const int side = fw::ScaleForDpi(16, ScreenDpi());
    auto dialog = std::make_unique<CDirvistaDlg>();
    ASSERT_TRUE(dialog->Create());
    const auto treeImages = reinterpret_cast<HIMAGELIST>(
        ::SendDlgItemMessageW(dialog->m_hWnd, IDC_FOLDER_TREE, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    int cx = 0, cy = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(treeImages, &cx, &cy));
    EXPECT_EQ(side, cx);
    EXPECT_EQ(side, cy);

    HIMAGELIST rows = ::ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_TRUE(dirvista::AppendSliceImages(rows, 2));
    testing_support::Canvas canvas(side, side, RGB(255, 0, 255));
    ASSERT_TRUE(::ImageList_Draw(rows, 1, canvas.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_EQ(side * side, canvas.CountColor(dirvista::SliceColor(1), RECT{0, 0, side, side}));
    ::ImageList_Destroy(rows);
}

TEST(ScreenDpi, SizesAt96DpiScaleToTheWindowsDpi) {
    EXPECT_EQ(30, fw::ScaleForDpi(30, 96));
    EXPECT_EQ(45, fw::ScaleForDpi(30, 144));
    EXPECT_EQ(60, fw::ScaleForDpi(30, 192));
    EXPECT_EQ(ScreenDpi(), fw::WindowDpi(::GetDesktopWindow()));
}

}  // namespace
