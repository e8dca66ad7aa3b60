#pragma once
// Finds whether a path list holds the same path twice, before anything is renamed.
#include "renamory/engine/PathList.h"

namespace renamory {

// True when two entries name the same file: equal as whole paths, letter case ignored the
// way the file system ignores it (C:\d\A.txt and C:\d\a.txt are equal: renaming one file
// to each is certain to fail for the second). Takes time linear in the list size.
bool HasDuplicatePaths(const PathList& paths);

}  // namespace renamory
