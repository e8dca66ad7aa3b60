#pragma once
// How a folder path of the tree (C:\, C:\\Windows, C:\\Windows\System32) becomes the path
// that is opened.
#include <string>
#include <string_view>

namespace dirvista {

// The longest folder path a walk forms for an entry; entries whose path would be longer
// count 0 bytes and are not entered (this also ends any walk that keeps growing its path).
inline constexpr size_t kMaxFolderPathLength = 4095;

// "\\.\" + path, with one trailing backslash removed unless it follows a colon: C:\ becomes
// \\.\C:\ (the root directory; \\.\C: would be the volume itself).
std::wstring MakeDevicePath(std::wstring_view folderPath);

// The path to open a folder through: for a folder of a drive (C:\, C:\\Windows) the
// literal form "\\?\" + path, with the tree's doubled separator after the drive made single
// and a trailing separator dropped unless it follows the colon. That form is not limited to
// MAX_PATH characters as "\\.\" paths are for programs that are not long-path aware, and
// Win32 parsing does not drop trailing dots and spaces of names ("...", "a."). Other paths
// go through the device path (MakeDevicePath), or literally when a name ends in a dot or
// a space.
std::wstring MakeOpenPath(std::wstring_view folderPath);

}  // namespace dirvista
