#pragma once
// Files that ship beside the program (the user guide, the skin) are found in the folder of
// the running executable, never in the current folder: a shortcut may start the program
// anywhere, and a file planted in that folder must not be opened in their place.
#include "framework/Win32.h"

#include <string>

namespace fw {

// The folder of the running executable, without a trailing backslash; empty when unknown.
std::wstring ProgramFolder();

// `fileName` in the program's folder; an absolute name (drive, UNC or rooted path) is
// returned as it is.
std::wstring ProgramFolderFile(const wchar_t* fileName);

}  // namespace fw
