/*
 * Tests the About box pieces: the version text turns each ", " into "." and is cut when too long,
 * CFileVersionInfo reads the running program's own version resource, and the About dialog shows
 * that version on white under its title. The modality tests start SeenWhileShown's timer before
 * calling ShowAboutBox. ShowAboutBox returns only once the box closes, so the timer fires inside
 * its modal loop, notes the owner, enablement and icon, and closes the box. The test then checks
 * those notes.
 */
#include <gtest/gtest.h>

#include "AboutBoxWatch.h"
#include "shared/AboutDlg.h"
#include "shared/FileVersionInfo.h"
#include "shared/MainDialog.h"
#include "shared/res/ResourceIds.h"
#include "shared/res/Version.h"

#include <cwchar>

namespace {

struct VersionCase {
    const wchar_t* input;
    const wchar_t* expected;
};

class FormatVersionStringTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FormatVersionStringTest, CommaSpaceBecomesDot) {
    EXPECT_STREQ(GetParam().expected, FormatVersionString(GetParam().input));
}

// "2,1, 0" becoming "2,1.0" shows that a comma is replaced only when a space follows it; text
// without ", " passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, FormatVersionStringTest,
                         ::testing::Values(VersionCase{L"1, 0, 60093, 19", L"1.0.60093.19"},
                                           VersionCase{L"2, 1, 0, 7", L"2.1.0.7"},
                                           VersionCase{L"2,1, 0", L"2,1.0"},
                                           VersionCase{L"", L""},
                                           VersionCase{L"1.2 beta", L"1.2 beta"}));

TEST(FormatVersionString, LongInputIsCutInsteadOfOverflowing) {
    const std::wstring longText(400, L'9');
    // The 400 characters come back cut to 127 rather than copied whole.
    EXPECT_EQ(127u, std::wcslen(FormatVersionString(longText.c_str())));
}

TEST(FileVersionInfo, ReadsTheProgramsOwnVersionResource) {
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(::GetModuleHandleW(nullptr)));
    wchar_t buffer[128];
    ASSERT_TRUE(info.GetStringValue(L"ProductVersion", buffer));
    EXPECT_STREQ(L"" ORVANA_VERSION_TEXT, buffer);
    // A string the resource lacks fails and leaves the buffer empty, not holding the previous
    // value.
    EXPECT_FALSE(info.GetStringValue(L"SpecialBuild", buffer));
    EXPECT_STREQ(L"", buffer);
    // A null buffer still reports success for a present key, so the call works as a presence
    // check.
    EXPECT_TRUE(info.GetStringValue(L"ProductVersion", nullptr));
    info.Reset();
    // After Reset the loaded data is gone, so the same lookup that succeeded above now fails.
    EXPECT_FALSE(info.GetStringValue(L"ProductVersion", buffer));
}

TEST(FileVersionInfo, NullModuleFails) {
    CFileVersionInfo info;
    EXPECT_FALSE(info.Load(nullptr));
    EXPECT_FALSE(info.IsValid());
}

TEST(AboutBox, ShowsTheProductVersionFollowedByOneSpace) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    wchar_t text[128] = {};
    ::GetDlgItemTextW(about.m_hWnd, IDC_PRODUCT_VERSION, text, 128);
    EXPECT_STREQ(L"" ORVANA_VERSION_DOTTED L" ", text);
    // White everywhere: the dialog and its controls get the white brush.
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(about.m_hWnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(::GetDlgItem(about.m_hWnd, IDC_PRODUCT_VERSION))));
    LOGBRUSH logBrush{};
    // GetObjectW reads the returned brush back, so its colour can be checked.
    ASSERT_TRUE(::GetObjectW(brush, sizeof(logBrush), &logBrush));
    EXPECT_EQ(RGB(255, 255, 255), logBrush.lbColor);
    wchar_t title[64] = {};
    ::GetWindowTextW(about.m_hWnd, title, 64);
    EXPECT_STREQ(L"About Orvana Dirvista", title);
}

using testing_support::SeenWhileShown;

// The main window is disabled while the box shows and enabled again afterwards, whether the
// caller names it or the box finds it as the active window; the box has an owner, so no
// taskbar button of its own.
class AboutBoxModality : public ::testing::TestWithParam<bool> {};

TEST_P(AboutBoxModality, DisablesItsMainWindowWhileShown) {
    const bool ownerNamed = GetParam();
    HWND main = ::CreateWindowExW(0, L"STATIC", L"main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, main);
    ::SetActiveWindow(main);
    ASSERT_TRUE(SeenWhileShown::Watch(main));

    ShowAboutBox(ownerNamed ? main : nullptr);

    EXPECT_TRUE(SeenWhileShown::seen.found);
    EXPECT_FALSE(SeenWhileShown::seen.mainEnabled);
    EXPECT_EQ(main, SeenWhileShown::seen.aboutOwner);
    EXPECT_TRUE(::IsWindowEnabled(main));
    // The box showed an icon of its own and destroyed it; the shared program icon is intact.
    HICON shared = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    EXPECT_NE(shared, SeenWhileShown::seen.aboutIcon);
    ICONINFO info{};
    // The shared icon must still be valid; GetIconInfo hands back bitmaps that the caller deletes.
    EXPECT_TRUE(::GetIconInfo(shared, &info));
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    ::DestroyWindow(main);
}

// The generator gives the two cases readable names instead of index suffixes.
INSTANTIATE_TEST_SUITE_P(Owner, AboutBoxModality, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Named" : "ActiveWindow"; });

}  // namespace
