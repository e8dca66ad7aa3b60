/*
 * Tests the pattern edit's 100-character typing limit and the token buttons, through the dialog
 * harness. Keys are checked in two ways. Calling PreTranslateMessage directly shows whether a key
 * was swallowed, because its wParam comes back as 0. Posting real key messages and pumping them
 * shows that the edit itself still moves the caret and deletes. The token buttons are checked for
 * appending at the end, for going past the typing limit, and for the length check that also counts
 * the second row's folder.
 */
#include "RenamoryDialogHarness.h"

namespace renamory::test {
namespace {

using PatternEditTest = RenamoryDialogTest;

// A key as the dialog's message loop sees it: through PreTranslateMessage, then dispatched.
void PressKey(HWND edit, WPARAM key) {
    ::SetFocus(edit);
    ::PostMessageW(edit, WM_KEYDOWN, key, 1);
    ::PostMessageW(edit, WM_KEYUP, key, 0xC0000001);
    // The key-up lParam has the previous-state and transition bits set, as a real release has.
    testing_support::PumpPending();
}

// EM_GETSEL writes the selection start through the first pointer; with nothing selected, that is
// the caret position.
DWORD Caret(HWND edit) {
    DWORD start = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

TEST_F(PatternEditTest, AtOneHundredCharactersOnlyEditingKeysGetThrough) {
    const HWND edit = Item(IDC_PATTERN);
    const std::wstring full(100, L'a');
    const WPARAM swallowed[] = {'B', VK_SPACE, VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN};
    const WPARAM kept[] = {VK_BACK, VK_DELETE, VK_HOME, VK_END, VK_LEFT, VK_RIGHT};

    SetPattern(full);
    // A swallowed key comes back with wParam set to 0, while a kept key comes back unchanged.
    for (WPARAM key : swallowed) {
        MSG msg{edit, WM_KEYDOWN, key, 1};
        dialog.PreTranslateMessage(&msg);
        EXPECT_EQ(0u, msg.wParam) << "key " << key;
    }
    for (WPARAM key : kept) {
        MSG msg{edit, WM_KEYDOWN, key, 1};
        dialog.PreTranslateMessage(&msg);
        EXPECT_EQ(key, msg.wParam) << "key " << key;
    }
    // At 99 characters the limit is not reached, so a letter passes.
    SetPattern(std::wstring(99, L'a'));
    MSG below{edit, WM_KEYDOWN, 'B', 1};
    dialog.PreTranslateMessage(&below);
    EXPECT_EQ(static_cast<WPARAM>('B'), below.wParam);
}

TEST_F(PatternEditTest, EditingKeysStillWorkAtTheLimit) {
    const HWND edit = Item(IDC_PATTERN);
    SetPattern(std::wstring(100, L'a'));
    ::SendMessageW(edit, EM_SETSEL, 100, 100);

    PressKey(edit, VK_HOME);
    EXPECT_EQ(0u, Caret(edit));
    PressKey(edit, VK_END);
    EXPECT_EQ(100u, Caret(edit));
    PressKey(edit, VK_LEFT);
    EXPECT_EQ(99u, Caret(edit));
    PressKey(edit, VK_RIGHT);
    EXPECT_EQ(100u, Caret(edit));
    PressKey(edit, VK_HOME);
    PressKey(edit, VK_DELETE);
    // Home followed by Delete removes the first character, taking the length from 100 to 99.
    EXPECT_EQ(99u, Pattern().size());
    EXPECT_TRUE(Texts().empty()) << "the swallowed keys must not reach the dialog either";
}

TEST_F(PatternEditTest, EnterAtTheLimitDoesNotRunPreview) {
    Add({L"C:\\d\\a.txt"});
    SetPattern(std::wstring(100, L'a'));
    PressKey(Item(IDC_PATTERN), VK_RETURN);
    EXPECT_TRUE(Texts().empty());
    // The single row still has no modified name, so Enter did not reach Preview.
    EXPECT_EQ(std::vector<std::wstring>{L""}, ModifiedNames());
}

TEST_F(PatternEditTest, TokenButtonsAppendAtTheEndEvenPastTheTypingLimit) {
    const std::pair<int, const wchar_t*> tokens[] = {
        {IDC_TOKEN_NAME, L"[NAME]"}, {IDC_TOKEN_COUNT, L"[COUNT]"}, {IDC_TOKEN_RANDOM, L"[RAND]"},
        {IDC_TOKEN_DATE, L"[DATE]"}, {IDC_TOKEN_TIME, L"[TIME]"},
    };
    for (const auto& [id, token] : tokens) {
        SetPattern(L"ab");
        ::SendMessageW(Item(IDC_PATTERN), EM_SETSEL, 0, 0);  // the caret does not matter
        Click(id);
        EXPECT_EQ(std::wstring(L"ab") + token, Pattern());
    }
    // Tokens append even at 100 characters, where typing stops, giving 106 characters.
    SetPattern(std::wstring(100, L'a'));
    Click(IDC_TOKEN_NAME);
    EXPECT_EQ(std::wstring(100, L'a') + L"[NAME]", Pattern());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PatternEditTest, TokenLengthCheckUsesTheSecondRowsFolder) {
    const std::wstring folder = L"C:\\" + std::wstring(46, L'f') + L"\\";  // 50 characters
    // With fewer than two rows only the pattern counts: 253 + 6 fits in 259.
    Add({folder + L"first.txt"});
    SetPattern(std::wstring(253, L'p'));
    Click(IDC_TOKEN_NAME);
    // With a single row, 253 + 6 = 259 characters is accepted.
    EXPECT_EQ(259u, Pattern().size());
    EXPECT_TRUE(Texts().empty());

    Add({L"C:\\top.txt"});  // the long folder is now the second row
    // 260 - 50 - 6 - 1 = 203 pattern characters. With the 50-character folder and the 6-character
    // token, that makes 259, the last unit before the terminating zero of a MAX_PATH buffer.
    const std::wstring fits(260 - 50 - 6 - 1, L'p');
    SetPattern(fits);
    Click(IDC_TOKEN_NAME);
    EXPECT_EQ(fits + L"[NAME]", Pattern());

    // One more character makes 260, which is refused: the pattern stays as it was and one message
    // box says so.
    const std::wstring tooLong = fits + L"p";
    SetPattern(tooLong);
    Click(IDC_TOKEN_NAME);
    EXPECT_EQ(tooLong, Pattern());
    ASSERT_EQ(1u, messages.Calls().size());
    EXPECT_EQ(L"New file name too large", messages.Calls()[0].text);
    EXPECT_EQ(kTopmostExclamation, messages.Calls()[0].style);
}

TEST_F(PatternEditTest, TokensLeaveModifiedNamesAndStartAlone) {
    Add({L"C:\\d\\a.txt"});
    PreviewOk(L"x");
    Click(IDC_TOKEN_COUNT);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\d\\x.txt"}, ModifiedNames());
    EXPECT_TRUE(IsStartEnabled());
}

}  // namespace
}  // namespace renamory::test
