/*
 * Checks for the scan marker event and holds the scan mutex by name. Acquire creates the marker
 * first, then the mutex as owned, and keeps both only when this call created the mutex.
 */
#include "dirvista/scan/ScanLock.h"

namespace dirvista {

bool IsScanMarkerPresent() {
    // Opening rather than creating means the probe can never itself make the marker appear.
    fw::KernelHandle probe(::OpenEventW(EVENT_MODIFY_STATE, FALSE, kScanRunningEventName));
    return static_cast<bool>(probe);
}

ScanLock::~ScanLock() { Release(); }

bool ScanLock::Acquire() {
    m_marker.Reset(::CreateEventW(nullptr, TRUE, TRUE, kScanRunningEventName));
    m_lock.Reset(::CreateMutexW(nullptr, TRUE, kScanLockName));
    if (!m_lock) {
        m_marker.Reset();
        return false;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // Someone else's lock: opening it gave no ownership, so only the handle goes.
        const fw::KernelHandle notOwned(m_lock.Release());
        m_marker.Reset();
        return false;
    }
    return true;
}

void ScanLock::Release() {
    m_lock.Reset();
    m_marker.Reset();
}

}  // namespace dirvista
