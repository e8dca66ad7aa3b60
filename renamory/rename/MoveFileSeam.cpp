/*
 * Sends each move to MoveFileW, or, once SetMoveFileFunction has put a non-empty function in the
 * seam, to that function instead.
 */
#include "renamory/rename/MoveFileSeam.h"

#include "framework/Seam.h"

#include <utility>

namespace renamory {

namespace {
using MoveFileSeam = fw::Seam<struct MoveFileTag, MoveFileFunction>;
}  // namespace

BOOL MoveFileThroughSeam(const wchar_t* existing, const wchar_t* target) {
    const MoveFileFunction& move = MoveFileSeam::StandIn();
    // An empty function means none has been set.
    if (!move) return ::MoveFileW(existing, target);
    return move(existing, target);
}

MoveFileFunction SetMoveFileFunction(MoveFileFunction move) {
    return MoveFileSeam::Replace(std::move(move));
}

}  // namespace renamory
