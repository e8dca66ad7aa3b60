#pragma once
// The batch renamer's pattern edit. Typing stops at 100 characters (keys that move the caret
// or delete still work), the token buttons append to it, and Preview and Start read at most
// a path's length of it.
#include "framework/Controls.h"
#include "renamory/RenameRefusals.h"

#include <optional>
#include <string>

namespace renamory {

class CPatternEdit : public fw::CEdit {
public:
    // The pattern as Preview and Start read it: at most kMaxPathChars characters.
    std::wstring ReadPattern() const;
    // Appends token, unless the pattern, under a folder of folderLength characters, would no
    // longer fit a path; then returns the refusal to show.
    std::optional<Refusal> AppendToken(const wchar_t* token, size_t folderLength) const;

    // True for a message of this edit.
    bool IsFrom(const MSG& msg) const { return m_hWnd && msg.hwnd == m_hWnd; }
    // A key pressed in this edit once it holds the typing limit becomes no key at all.
    void StopTypingAtLimit(MSG& msg) const;
};

}  // namespace renamory
