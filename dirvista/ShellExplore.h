#pragma once
// "Open in Explorer" on a row: the shell's "explore" verb on the row's folder.
#include "framework/Win32.h"

#include <functional>
#include <string>

namespace dirvista {

// The folder as the shell expects it: the list shows a drive's subfolders as "C:\\Name"
// (the tree's form), which becomes "C:\Name"; other paths stay as they are.
std::wstring ShellFolderPath(const std::wstring& listPath);

// Opens an Explorer window on the folder (ShellExecuteW, verb "explore"). True when the
// shell accepted the request.
bool ExploreFolder(HWND owner, const std::wstring& listPath);

// The shell call itself, which tests replace; returns the previous one (empty: the shell).
using ExploreFunction = std::function<bool(HWND owner, const std::wstring& folder)>;
ExploreFunction SetExploreFunction(ExploreFunction explore);

}  // namespace dirvista
