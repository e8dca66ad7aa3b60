#pragma once
// Reads the paths of a CF_HDROP block (a DROPFILES header and a double-zero-terminated list
// of paths, wide or ANSI) in one pass.
//
// DragQueryFileW walks the list from its start for every index it is asked, so reading all
// paths of a 10,000-file drop through it is quadratic. This reader gives the paths in the
// same order and never reads past the block's end. It leaves out what must not become a row:
// a path longer than 259 characters (a cut path can name another file, or the parent folder,
// which Start would then rename) and a path that is not an absolute file-system path (a
// relative name, a device such as \\.\PhysicalDrive0). It stops after `maxPaths` paths.
#include "framework/Win32.h"

#include <string>
#include <vector>

// The most paths one drop takes.
inline constexpr size_t kMaxDroppedPaths = 1000000;

struct DroppedPaths {
    std::vector<std::wstring> paths;  // in drop order
    size_t tooLong = 0;               // left out: longer than 259 characters
    size_t notFileSystem = 0;         // left out: not an absolute file-system path
    bool stoppedAtLimit = false;      // more paths followed after maxPaths
};

DroppedPaths ReadDropFileList(const void* block, size_t bytes, size_t maxPaths = kMaxDroppedPaths);
