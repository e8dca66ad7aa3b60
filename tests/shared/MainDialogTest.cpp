#include <gtest/gtest.h>

#include "AboutBoxWatch.h"
#include "framework/Dialog.h"
#include "shared/HelpLauncher.h"
#include "shared/MainDialog.h"
#include "shared/res/ResourceIds.h"
#include "support/DialogTemplate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::SeenWhileShown;

// A base that notes which messages reach it, to show what the main dialog's routes took.
class RecordingDialog : public fw::CDialog {
public:
    explicit RecordingDialog(UINT templateId) : fw::CDialog(templateId) {}
    std::vector<UINT> reached;
    bool Reached(UINT msg) const { return std::find(reached.begin(), reached.end(), msg) != reached.end(); }

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        reached.push_back(msg);
        return fw::CDialog::OnWndMsg(msg, wp, lp, result);
    }
};

// A system-menu command of the derived dialog's own.
constexpr UINT kIdmOwnCommand = 0x0030;
// One nobody takes.
constexpr UINT kIdmNobodysCommand = 0x0040;

class TestMainDialog : public CMainDialog<RecordingDialog> {
public:
    explicit TestMainDialog(bool whiteTextBackground)
        : CMainDialog({L"About the test program...", whiteTextBackground}) {}
    std::vector<UINT> ownSysCommands;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        static constexpr fw::Route routes[] = {
            fw::OnMessage<&TestMainDialog::OnSysCommand>(WM_SYSCOMMAND),
        };
        return fw::Dispatch(*this, routes, msg, wp, lp, result) || CMainDialog::OnWndMsg(msg, wp, lp, result);
    }

private:
    bool OnSysCommand(WPARAM wp, LPARAM, LRESULT& result) {
        ownSysCommands.push_back(static_cast<UINT>(wp & 0xFFF0));
        result = 0;
        return (wp & 0xFFF0) == kIdmOwnCommand;
    }
};

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get())); }
    void TearDown() override { ::DestroyWindow(dialog.m_hWnd); }

    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return dialog.SendMessage(msg, wp, lp); }
    void ForgetReached() { dialog.reached.clear(); }
    static HICON ProgramIcon() { return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)); }

    testing_support::EmptyDialogTemplate dialogTemplate;
    TestMainDialog dialog{false};
};

TEST_F(MainDialogTest, SystemMenuEndsWithSeparatorAndAboutItem) {
    HMENU menu = ::GetSystemMenu(dialog.m_hWnd, FALSE);
    ASSERT_NE(nullptr, menu);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(static_cast<UINT>(IDM_ABOUTBOX), ::GetMenuItemID(menu, count - 1));
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"About the test program...", text);
    MENUITEMINFOW before{sizeof(before), MIIM_FTYPE};
    ASSERT_TRUE(::GetMenuItemInfoW(menu, count - 2, TRUE, &before));
    EXPECT_TRUE(before.fType & MFT_SEPARATOR);
}

TEST_F(MainDialogTest, WindowCarriesTheProgramIconBigSmallAndWhenDragged) {
    const HICON icon = ProgramIcon();
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(icon, reinterpret_cast<HICON>(Send(WM_GETICON, ICON_BIG)));
    EXPECT_EQ(icon, reinterpret_cast<HICON>(Send(WM_GETICON, ICON_SMALL)));
    EXPECT_EQ(icon, reinterpret_cast<HICON>(Send(WM_QUERYDRAGICON)));
}

// The About command (its low four bits are the system's own and ignored) runs the About box
// modally over the dialog. The derived dialog saw the command first and let it pass; the
// base never saw it.
TEST_F(MainDialogTest, AboutCommandRunsTheAboutBoxOverTheDialog) {
    ASSERT_TRUE(SeenWhileShown::Watch(dialog.m_hWnd));
    ForgetReached();
    Send(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3);

    EXPECT_TRUE(SeenWhileShown::seen.found);
    EXPECT_EQ(dialog.m_hWnd, SeenWhileShown::seen.aboutOwner);
    EXPECT_FALSE(SeenWhileShown::seen.mainEnabled);
    EXPECT_TRUE(dialog.IsWindowEnabled());
    EXPECT_EQ(std::vector<UINT>{IDM_ABOUTBOX}, dialog.ownSysCommands);
    EXPECT_FALSE(dialog.Reached(WM_SYSCOMMAND));
}

// Routes run derived dialog first, then the main dialog's, then the base's: each command
// reaches the first that takes it.
TEST_F(MainDialogTest, SystemCommandsTheMainDialogDoesNotTakeGoOn) {
    Send(WM_SYSCOMMAND, kIdmOwnCommand);
    EXPECT_FALSE(dialog.Reached(WM_SYSCOMMAND));
    Send(WM_SYSCOMMAND, kIdmNobodysCommand);
    EXPECT_TRUE(dialog.Reached(WM_SYSCOMMAND));
    EXPECT_EQ((std::vector<UINT>{kIdmOwnCommand, kIdmNobodysCommand}), dialog.ownSysCommands);
}

// F1 (WM_HELP from the dialog manager) opens the user guide once, through the shell launch.
TEST_F(MainDialogTest, HelpOpensTheUserGuide) {
    std::vector<std::wstring> launched;
    ShellOpenFunction previous = SetShellOpenFunction([&](const wchar_t* file) { launched.push_back(file); });
    HELPINFO help{sizeof(help), HELPINFO_WINDOW, 0, dialog.m_hWnd, 0, {0, 0}};
    ForgetReached();
    const LRESULT result = Send(WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    SetShellOpenFunction(std::move(previous));

    EXPECT_EQ(TRUE, result);
    ASSERT_EQ(1u, launched.size());
    EXPECT_NE(std::wstring::npos, launched[0].find(kHelpFileName));
    EXPECT_FALSE(dialog.Reached(WM_HELP));
}

// Minimised, the dialog paints the icon itself; restored, painting is the base's.
TEST_F(MainDialogTest, PaintsOnlyWhileMinimised) {
    dialog.ShowWindow(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(dialog.IsIconic());
    ForgetReached();
    Send(WM_PAINT);
    EXPECT_FALSE(dialog.Reached(WM_PAINT));
    dialog.ShowWindow(SW_RESTORE);
    ASSERT_FALSE(dialog.IsIconic());
    Send(WM_PAINT);
    EXPECT_TRUE(dialog.Reached(WM_PAINT));
}

// Every control is painted on white; only a dialog that asks for it also gets its text
// background set to white.
class MainDialogControlColour : public ::testing::TestWithParam<bool> {};

TEST_P(MainDialogControlColour, WhiteBrushAndTextBackgroundOnlyWhenAsked) {
    const bool whiteTextBackground = GetParam();
    testing_support::EmptyDialogTemplate dialogTemplate;
    TestMainDialog dialog(whiteTextBackground);
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    HDC dc = ::CreateCompatibleDC(nullptr);
    for (UINT msg : {UINT(WM_CTLCOLORSTATIC), UINT(WM_CTLCOLOREDIT), UINT(WM_CTLCOLORDLG)}) {
        ::SetBkColor(dc, RGB(200, 0, 0));
        const auto brush = reinterpret_cast<HBRUSH>(
            dialog.SendMessage(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog.m_hWnd)));
        LOGBRUSH logBrush{};
        ASSERT_TRUE(::GetObjectW(brush, sizeof(logBrush), &logBrush)) << msg;
        EXPECT_EQ(RGB(255, 255, 255), logBrush.lbColor) << msg;
        EXPECT_EQ(whiteTextBackground ? RGB(255, 255, 255) : RGB(200, 0, 0), ::GetBkColor(dc)) << msg;
    }
    ::DeleteDC(dc);
    ::DestroyWindow(dialog.m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(Look, MainDialogControlColour, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WhiteText" : "BrushOnly"; });

}  // namespace
