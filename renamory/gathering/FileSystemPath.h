#pragma once
// Which paths the batch renamer takes from a picker or a drop: only absolute paths in the
// file system, so that nothing is later resolved against the current drive or folder and no
// device is ever renamed.
#include <string_view>

// TRUE for a path that starts with a drive root (X:\) or a share (\\server\share, followed by
// "\" or nothing). Root-relative (\name), drive-relative (X:name), relative paths and the
// device and verbatim namespaces (\\.\PhysicalDrive0, \\?\C:\...) are not.
bool IsAbsoluteFileSystemPath(std::wstring_view path);
