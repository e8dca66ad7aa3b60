#pragma once
// Waiting in tests: pump this thread's messages until a condition holds, never a fixed sleep.
#include "framework/Win32.h"

#include <functional>

namespace testing_support {

// A wait's limit scaled for a slow run: ORVANA_TEST_TIME_SCALE (a whole number, default 1)
// multiplies every limit, for the 32-bit programs run under user-mode emulation, which is
// many times slower than the machine. Only limits scale; no test waits longer when it passes.
DWORD ScaledTimeout(DWORD timeoutMs);

// Pumps messages (through the framework's PreTranslate, as the programs' loops do) until
// `done` returns true or `timeoutMs` (scaled) passes. Returns the last value of `done`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Pumps whatever is waiting now, and the messages those produce.
void PumpPending();

}  // namespace testing_support
