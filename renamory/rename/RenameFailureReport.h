#pragma once
// The text that tells the user which renames of a run failed.
#include <windows.h>

#include <string>

namespace renamory {

class RenameJob;

// "Some items could not be renamed:", then one line for each of the first ten failures,
// then "and N more" for the rest. Empty when nothing failed. A file that could not be renamed
// keeps its current name, and its line is "<current path>: <system error text>", or, when
// its new name is still held by a listed file that could not be moved away,
// "<current path>: its new name is still taken by <that file's path>". A file that could
// reach neither name gets "<current path> is now <temporary path>: <system error text>".
std::wstring FormatRenameFailures(const RenameJob& job);

// The system's text for a Win32 error code, without its trailing line break.
std::wstring SystemErrorText(DWORD error);

}  // namespace renamory
