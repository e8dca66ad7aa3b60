#pragma once
// Whether a mutex is free: tried from a thread of its own, since the thread that owns a mutex
// always gets it again.
#include "framework/Win32.h"

namespace testing_support {

// True when another thread takes `mutex` at once (and gives it back); false when someone
// holds it, and also when its owner went without releasing it (an abandoned mutex).
bool MutexIsFreeForAnotherThread(HANDLE mutex);

}  // namespace testing_support
