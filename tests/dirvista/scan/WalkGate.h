#pragma once
// Holds scan walks at a known point, for tests of what happens "during a scan".
#include "dirvista/scan/ScanWorker.h"
#include "framework/Handles.h"
#include "support/Pump.h"

#include <mutex>
#include <string>
#include <vector>

namespace dirvista_tests {

// Holds every scan walk at its first directory until opened (or until the scan is asked to
// stop), so that "during a scan" is a state the test controls.
class WalkGate {
public:
    WalkGate()
        : m_open(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_entered(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_previous = dirvista::ScanWorker::ReplaceEnterDirectoryHook(
            [this](const wchar_t* path, HANDLE stopRequested) {
                {
                    std::lock_guard<std::mutex> guard(m_mutex);
                    m_paths.emplace_back(path);
                    if (::WaitForSingleObject(stopRequested, 0) == WAIT_OBJECT_0) ++m_afterStop;
                }
                ::SetEvent(m_entered.Get());
                const HANDLE wake[] = {m_open.Get(), stopRequested};
                // The bound only keeps a broken test from hanging the run.
                ::WaitForMultipleObjects(2, wake, FALSE, 60000);
            });
    }
    ~WalkGate() {
        Open();
        dirvista::ScanWorker::ReplaceEnterDirectoryHook(std::move(m_previous));
    }
    void Open() { ::SetEvent(m_open.Get()); }
    bool WaitUntilEntered() {
        return testing_support::PumpUntil([this] { return ::WaitForSingleObject(m_entered.Get(), 0) == WAIT_OBJECT_0; });
    }
    // Without handling this thread's messages, so that nothing the worker reported is taken.
    bool WaitUntilEnteredWithoutPumping() {
        return ::WaitForSingleObject(m_entered.Get(), 10000) == WAIT_OBJECT_0;
    }
    std::vector<std::wstring> Paths() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_paths;
    }
    int EnteredAfterStop() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_afterStop;
    }

private:
    fw::KernelHandle m_open;
    fw::KernelHandle m_entered;
    std::mutex m_mutex;
    std::vector<std::wstring> m_paths;
    int m_afterStop = 0;
    dirvista::ScanWorker::EnterDirectoryHook m_previous;
};

}  // namespace dirvista_tests
