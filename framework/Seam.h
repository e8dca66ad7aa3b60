#pragma once
// A stand-in slot: a process-wide function that tests install in place of a system call or a
// user's choice (a message box, a shell call, a picker, a menu). Empty means the real one.
#include <utility>

namespace fw {

// One slot per Tag, so that two seams of the same function type stay apart.
template <class Tag, class Function>
class Seam {
public:
    // The installed stand-in; empty when none is.
    static const Function& StandIn() { return Slot(); }
    // Installs `standIn` (empty: back to the real behaviour); returns the one it replaces.
    static Function Replace(Function standIn) { return std::exchange(Slot(), std::move(standIn)); }

private:
    static Function& Slot() {
        static Function installed;
        return installed;
    }
};

}  // namespace fw
