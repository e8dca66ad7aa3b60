#pragma once
// The checks Preview and Start make before anything is renamed, and what they say when they
// refuse. Nothing here touches a window: the dialog shows the refusal it is given.
#include "framework/Win32.h"
#include "renamory/engine/PathList.h"

#include <optional>
#include <string>

namespace renamory {

// A message for the user; with clearsNewNames the rows' new names no longer describe the
// pattern and column 1 is emptied after the message.
struct Refusal {
    std::wstring message;
    UINT style = MB_ICONEXCLAMATION;
    bool clearsNewNames = false;
};

inline constexpr wchar_t kNoMemoryMessage[] = L"Not enough memory to build the new names!";

// A pattern that is a single space names nothing.
std::optional<Refusal> RefuseSpacePattern(const std::wstring& pattern);
// The pattern Preview applies: not a single space, no character a file name cannot hold
// (short message), not empty.
std::optional<Refusal> CheckPreviewPattern(const std::wstring& pattern);
// The pattern typed for a Start without a Preview: not empty, no character a file name
// cannot hold (long message).
std::optional<Refusal> CheckStartPattern(const std::wstring& pattern);
// Preview or Start with no rows.
Refusal NoRowsRefusal();
// A token that would make the pattern, under the folder of the second row, longer than a
// path can be.
std::optional<Refusal> CheckTokenFits(size_t folderLength, size_t tokenLength, size_t patternLength);

// Builds newPaths (emptied first) from currentPaths with the pattern and checks the result:
// every current path starts at a drive or a share, the new names fit and are no reserved
// device names, and no two new paths are the same.
std::optional<Refusal> BuildCheckedNewPaths(const PathList& currentPaths, const std::wstring& pattern,
                                            PathList& newPaths);

}  // namespace renamory
