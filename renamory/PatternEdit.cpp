/*
 * Caps the edit's text at kMaxPathChars for reading, appends a token only when CheckTokenFits
 * raises no refusal, and blanks key-down messages once the text reaches 100 characters, except for
 * the caret and delete keys.
 */
#include "renamory/PatternEdit.h"

namespace renamory {
namespace {

// Typing stops at this many characters.
constexpr int kPatternTypingLimit = 100;

bool KeepsWorkingAtTypingLimit(WPARAM key) {
    switch (key) {
    case VK_BACK: case VK_END: case VK_HOME: case VK_LEFT: case VK_RIGHT: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::wstring CPatternEdit::ReadPattern() const {
    std::wstring text = GetWindowText();
    if (text.size() > kMaxPathChars) text.resize(kMaxPathChars);
    return text;
}

std::optional<Refusal> CPatternEdit::AppendToken(const wchar_t* token, size_t folderLength) const {
    const std::wstring pattern = ReadPattern();
    const std::wstring_view tokenText(token);
    // Sizes come from the capped pattern, so a longer text in the edit counts as trimmed.
    if (auto refusal = CheckTokenFits(folderLength, tokenText.size(), pattern.size())) return refusal;
    SetWindowText(pattern + token);
    return std::nullopt;
}

void CPatternEdit::StopTypingAtLimit(MSG& msg) const {
    if (msg.message == WM_KEYDOWN && IsFrom(msg) && ::GetWindowTextLengthW(m_hWnd) >= kPatternTypingLimit &&
        !KeepsWorkingAtTypingLimit(msg.wParam)) {
        // With a key code of 0, TranslateMessage has no character to make, so the key types
        // nothing.
        msg.wParam = 0;
    }
}

}  // namespace renamory
