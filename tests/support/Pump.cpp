/*
 * Test waiting helpers. ScaledTimeout reads the scale from the environment once and multiplies
 * limits by it; PumpUntil pumps this thread's messages and polls a condition until a deadline
 * built from that scaled limit.
 */
#include "support/Pump.h"

#include "framework/Window.h"

#include <algorithm>
#include <cwchar>

namespace testing_support {

DWORD ScaledTimeout(DWORD timeoutMs) {
    static const DWORD scale = [] {
        wchar_t text[16] = {};
        const DWORD length = ::GetEnvironmentVariableW(L"ORVANA_TEST_TIME_SCALE", text, 16);
        // An unset or too-long variable gives 1, and out-of-range values such as 0 or 500 become 1
        // too.
        const unsigned long value = length > 0 && length < 16 ? std::wcstoul(text, nullptr, 10) : 1;
        return static_cast<DWORD>(value >= 1 && value <= 100 ? value : 1);
    }();
    if (timeoutMs == INFINITE) return INFINITE;
    const ULONGLONG scaled = static_cast<ULONGLONG>(timeoutMs) * scale;
    // Clamps below INFINITE so a large product never becomes an unbounded wait.
    return scaled >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(scaled);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(timeoutMs);
    for (;;) {
        fw::PumpWaitingMessages();
        if (done()) return true;
        const ULONGLONG now = ::GetTickCount64();
        // One last check at the deadline, for a condition that came true meanwhile.
        if (now >= deadline) return done();
        // Sleep until a message arrives or a short slice passes (the condition may change on
        // another thread without any message for us).
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                      QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void PumpPending() {
    // Several passes also handle the messages that handling earlier ones posted.
    for (int i = 0; i < 4; ++i) fw::PumpWaitingMessages();
}

}  // namespace testing_support
