/*
 * Probes a mutex from a fresh thread: TryMutex tries it without waiting, stores the wait result in
 * a Probe on the caller's stack, and releases it when taken; the caller reads the result only
 * after the thread ends within the scaled limit.
 */
#include "support/MutexProbe.h"

#include "framework/Handles.h"
#include "support/Pump.h"

namespace testing_support {

namespace {
struct Probe {
    HANDLE mutex;
    DWORD wait;
};

DWORD WINAPI TryMutex(void* parameter) {
    auto* probe = static_cast<Probe*>(parameter);
    probe->wait = ::WaitForSingleObject(probe->mutex, 0);
    if (probe->wait == WAIT_OBJECT_0 || probe->wait == WAIT_ABANDONED) ::ReleaseMutex(probe->mutex);
    return 0;
}
}  // namespace

bool MutexIsFreeForAnotherThread(HANDLE mutex) {
    Probe probe{mutex, WAIT_FAILED};
    const fw::KernelHandle thread(::CreateThread(nullptr, 0, &TryMutex, &probe, 0, nullptr));
    if (!thread || ::WaitForSingleObject(thread.Get(), ScaledTimeout(10000)) != WAIT_OBJECT_0) return false;
    return probe.wait == WAIT_OBJECT_0;
}

}  // namespace testing_support
