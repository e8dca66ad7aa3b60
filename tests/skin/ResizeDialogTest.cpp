/*
 * Tests a resizable dialog base and a skin loader. ResizableHost builds four static controls with
 * anchors from an empty template. SetUp sizes the client area to 800 by 600 and records each
 * control's rectangle, and each resize test compares against those records. The four anchor
 * numbers are fractions of the growth added to left, top, right and bottom in turn: width growth
 * for the two horizontal edges, height growth for the two vertical ones. The SkinManager tests
 * check what LoadSkin returns and where it looks for a relative name.
 */
#include <gtest/gtest.h>

#include "framework/Handles.h"
#include "framework/ProgramFolder.h"
#include "skin/ResizeDialog.h"
#include "skin/SkinManager.h"
#include "support/WindowGeometry.h"
#include "support/DialogTemplate.h"
#include "support/Fixture.h"

namespace {

using testing_support::ControlRect;
using testing_support::SetClientSize;

class ResizableHost : public CResizeDialog {
public:
    ResizableHost() : CResizeDialog(0) {}
    BOOL OnInitDialog() override {
        CResizeDialog::OnInitDialog();
        // Four controls with the anchor patterns a viewer uses.
        Make(1, 10, 10, 100, 200);   // keeps its width, grows in height
        Make(2, 120, 10, 300, 200);  // grows in width and height
        Make(3, 120, 210, 300, 250); // moves down, grows in width
        Make(4, 10, 260, 300, 270);  // moves down, grows in width
        AddAnchor(1, 0, 0, 0, 1);
        AddAnchor(2, 0, 0, 1, 1);
        AddAnchor(3, 0, 1, 1, 1);
        // Left edge moves by half the width growth, so with 100 more pixels of width it moves 50
        // while the right edge moves 100.
        AddAnchor(4, 0.5, 1, 1, 1);
        // The smallest-track-size test expects exactly this client size plus the window frame.
        SetMinClientSize(750, 510);
        return TRUE;
    }
    // Empty overrides keep the base class's OK and Cancel handling from running on the test
    // dialog.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // Takes corner coordinates and turns them into width and height; the id becomes the child's
    // control ID through the HMENU argument.
    void Make(int id, int l, int t, int r, int b) {
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, l, t, r - l, b - t, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
};

class ResizeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.CreateIndirect(dialogTemplate.Get()));
        // The baseline every test measures growth from; it sits above the 750 by 510 minimum.
        SetClientSize(host.m_hWnd, 800, 600);
        // Indexed by control ID 1 to 4, so slot 0 of before stays unused.
        for (int id = 1; id <= 4; ++id) before[id] = ControlRect(host.m_hWnd, id);
    }
    testing_support::EmptyDialogTemplate dialogTemplate{
        300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT};
    ResizableHost host;
    RECT before[5]{};
};

TEST_F(ResizeDialogTest, EdgesMoveByTheirFractionsOfTheGrowth) {
    SetClientSize(host.m_hWnd, 900, 650);  // dx = 100, dy = 50
    RECT client{};
    ::GetClientRect(host.m_hWnd, &client);
    ASSERT_EQ(900, client.right);
    ASSERT_EQ(650, client.bottom);
    // Each row gives the expected shift of left, top, right and bottom, e.g. control 4 with anchor
    // 0.5 on the left: 0.5 × 100 = 50.
    struct Expected { int id, dl, dt, dr, db; };
    const Expected table[] = {
        {1, 0, 0, 0, 50},
        {2, 0, 0, 100, 50},
        {3, 0, 50, 100, 50},
        {4, 50, 50, 100, 50},
    };
    for (const auto& e : table) {
        const RECT after = ControlRect(host.m_hWnd, e.id);
        EXPECT_EQ(before[e.id].left + e.dl, after.left) << e.id;
        EXPECT_EQ(before[e.id].top + e.dt, after.top) << e.id;
        EXPECT_EQ(before[e.id].right + e.dr, after.right) << e.id;
        EXPECT_EQ(before[e.id].bottom + e.db, after.bottom) << e.id;
    }
}

TEST_F(ResizeDialogTest, ManySmallStepsLandWhereOneBigStepDoes) {
    // Thirty-three steps of 3 by 1 pixels reach 899 by 633 before returning to the baseline;
    // control 4's left edge gains 1.5 per step, so rounding each step separately would drift.
    for (int step = 1; step <= 33; ++step) SetClientSize(host.m_hWnd, 800 + step * 3, 600 + step);
    SetClientSize(host.m_hWnd, 800, 600);
    for (int id = 1; id <= 4; ++id) {
        const RECT after = ControlRect(host.m_hWnd, id);
        EXPECT_TRUE(::EqualRect(&before[id], &after)) << id;
    }
}

TEST_F(ResizeDialogTest, SmallestTrackSizeIsTheMinimumClientAreaPlusTheFrame) {
    MINMAXINFO info{};
    ::SendMessageW(host.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT frame{0, 0, 750, 510};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(host.m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(host.m_hWnd, GWL_EXSTYLE)));
    EXPECT_EQ(frame.right - frame.left, info.ptMinTrackSize.x);
    EXPECT_EQ(frame.bottom - frame.top, info.ptMinTrackSize.y);
}

TEST_F(ResizeDialogTest, SizeGripSitsInTheLowerRightCorner) {
    // Takes the first SCROLLBAR child, which the test expects to be the grip.
    HWND grip = ::FindWindowExW(host.m_hWnd, nullptr, L"SCROLLBAR", nullptr);
    ASSERT_NE(nullptr, grip);
    EXPECT_TRUE(::GetWindowLongPtrW(grip, GWL_STYLE) & SBS_SIZEGRIP);
    RECT client{};
    ::GetClientRect(host.m_hWnd, &client);
    RECT rect{};
    ::GetWindowRect(grip, &rect);
    ::MapWindowPoints(nullptr, host.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(client.right, rect.right);
    EXPECT_EQ(client.bottom, rect.bottom);
}

TEST(SkinManager, ReportsWhetherTheSkinFileCouldBeRead) {
    testing_support::FixtureTree tree;
    // The file does not exist yet, so loading must fail; writing it makes the second load succeed.
    EXPECT_FALSE(CSkinManager::Instance().LoadSkin((tree.Root() + L"\\trelk.dat").c_str()));
    const std::wstring skin = tree.FileWithText(L"trelk.dat", "skin");
    EXPECT_TRUE(CSkinManager::Instance().LoadSkin(skin.c_str()));
    EXPECT_EQ(&CSkinManager::Instance(), &CSkinManager::Instance());
}

// A relative skin name is the file beside the program, whatever the working folder holds.
TEST(SkinManager, ReadsARelativeNameFromTheProgramsFolder) {
    testing_support::FixtureTree working;
    // The process ID in the name keeps concurrent runs from colliding on the same file beside the
    // program.
    const std::wstring name = L"skin-" + std::to_wstring(::GetCurrentProcessId()) + L".dat";
    working.FileWithText(name, "planted");
    wchar_t before[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryW(working.Root().c_str()));
    const bool plantedRead = CSkinManager::Instance().LoadSkin(name.c_str());

    const std::wstring beside = fw::ProgramFolderFile(name.c_str());
    {
        // CREATE_NEW fails when the file already exists, and the assertion then stops the test.
        fw::FileHandle file(::CreateFileW(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        DWORD written = 0;
        ::WriteFile(file.Get(), "skin", 4, &written, nullptr);
    }
    const bool besideRead = CSkinManager::Instance().LoadSkin(name.c_str());
    ::DeleteFileW(beside.c_str());
    ::SetCurrentDirectoryW(before);

    EXPECT_FALSE(plantedRead);
    EXPECT_TRUE(besideRead);
}

}  // namespace
