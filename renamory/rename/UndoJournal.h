#pragma once
// What the last run did, kept so that it can be taken back: for each file the run renamed,
// the path it has now and the path it had before. It lives in memory only, beside the
// dialog; a new run replaces it and closing the program forgets it.
//
// Undoing is itself a run (RenameJob) of the paths now to the old paths, so it has the run's
// safety: names that cross go through temporary names, nothing is overwritten, and each file
// ends under one of its two names. A file that something else renamed or removed meanwhile
// is no longer at its path now; its move fails, it is left alone, and the run reports it.
// (The journal keeps names, not file identities: another file put under that path meanwhile
// would be taken for it.)
#include "renamory/engine/PathList.h"

namespace renamory {

class RenameJob;

class UndoJournal {
public:
    // Replaces the journal by the files job renamed: the pairs it took to their new names,
    // less those whose new path is their current one. job must have finished.
    // STATUS_NO_MEMORY leaves the journal empty.
    NTSTATUS Record(const RenameJob& job);

    bool IsEmpty() const { return m_pathsNow.IsEmpty(); }
    size_t Size() const { return m_pathsNow.Size(); }
    // The path file index has now, and the path the undo gives it back. Paths are as they
    // read after the run: a file in a folder the run renamed is named under the folder's new
    // name, in the old path too (the undo run finds where the folder really is).
    std::wstring_view PathNow(size_t index) const { return m_pathsNow[index]; }
    std::wstring_view OldPath(size_t index) const { return m_oldPaths[index]; }

    // Appends the pairs for the undo run to two empty lists. The journal keeps them until the
    // undo has started (then the dialog clears it: one undo is all a run gets).
    [[nodiscard]] NTSTATUS CopyPairs(PathList& pathsNow, PathList& oldPaths) const;
    void Clear() noexcept;

private:
    PathList m_pathsNow;
    PathList m_oldPaths;
};

}  // namespace renamory
