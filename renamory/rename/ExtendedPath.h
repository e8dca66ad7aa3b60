#pragma once
// The \\?\ form of a path, in which the system takes every name exactly as written.
//
// In plain form the Win32 layer normalises a path before the file system sees it: it trims
// trailing dots and spaces from each name, so a rename of "notes " (a name made on another
// system's share) acts on its sibling "notes", and it refuses paths over MAX_PATH. In the
// \\?\ form neither happens, which is what a rename of exactly the listed file needs.
#include <string>
#include <string_view>

namespace renamory {

// C:\d\a.txt -> \\?\C:\d\a.txt; \\server\share\a -> \\?\UNC\server\share\a; a path already
// in \\?\ form is kept. A path that only the plain form understands (relative, with "/", or
// with "." or ".." names or empty names after its root) is returned unchanged, so that the
// system still resolves it as before.
std::wstring ToExtendedPath(std::wstring_view path);

// The same into `out`, whose storage is reused (a run converts two paths per move).
void ToExtendedPath(std::wstring_view path, std::wstring& out);

}  // namespace renamory
