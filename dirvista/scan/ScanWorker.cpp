#include "dirvista/scan/ScanWorker.h"

#include "dirvista/folders/DirectoryReader.h"
#include "dirvista/folders/FolderSizeWalk.h"
#include "dirvista/scan/ScanLock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <mutex>
#include <string_view>
#include <utility>

namespace dirvista {

namespace {
std::mutex g_hookMutex;
ScanWorker::EnterDirectoryHook g_enterDirectoryHook;
std::atomic<int> g_measuringThreads{1};
}  // namespace

void ScanWorker::SetMeasuringThreads(int threads) { g_measuringThreads = threads >= 2 ? 2 : 1; }

ScanWorker::EnterDirectoryHook ScanWorker::ReplaceEnterDirectoryHook(EnterDirectoryHook hook) {
    std::lock_guard<std::mutex> guard(g_hookMutex);
    return std::exchange(g_enterDirectoryHook, std::move(hook));
}

ScanWorker::ScanWorker(HWND window, std::wstring folderPath, std::vector<std::wstring> folders)
    : m_hWindow(window),
      m_folderPath(std::move(folderPath)),
      m_folders(std::move(folders)),
      m_stopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    {
        std::lock_guard<std::mutex> guard(g_hookMutex);
        m_enterDirectoryHook = g_enterDirectoryHook;
    }
    m_nThreads = g_measuringThreads.load();
    m_control.onEnterDirectory = [this](const wchar_t* path) { OnEnterDirectory(path, m_nMeasuring); };
    m_helperControl.onEnterDirectory = [this](const wchar_t* path) { OnEnterDirectory(path, m_nHelperMeasuring); };
}

ScanWorker::~ScanWorker() {
    RequestStop();
    WaitForEnd();
}

void ScanWorker::Supersede(ScanWorker& earlier) {
    earlier.RequestStop();
    HANDLE copy = nullptr;
    if (earlier.m_hThread &&
        ::DuplicateHandle(::GetCurrentProcess(), earlier.m_hThread.Get(), ::GetCurrentProcess(), &copy,
                          SYNCHRONIZE, FALSE, 0))
        m_superseded.emplace_back(copy);
}

bool ScanWorker::WaitForSuperseded() const {
    for (const fw::KernelHandle& thread : m_superseded) {
        const HANDLE wake[] = {thread.Get(), m_stopEvent.Get()};
        if (::WaitForMultipleObjects(2, wake, FALSE, INFINITE) != WAIT_OBJECT_0) return false;
    }
    return true;
}

bool ScanWorker::Start() {
    // The default stack is enough: the size walk keeps its levels on the heap.
    m_hThread.Reset(::CreateThread(nullptr, 0, &ScanWorker::LoadFolderInfoThread, this, 0, nullptr));
    return static_cast<bool>(m_hThread);
}

void ScanWorker::RequestStop() {
    m_control.RequestStop();
    m_helperControl.RequestStop();
    if (m_stopEvent) ::SetEvent(m_stopEvent.Get());
}

bool ScanWorker::HasEnded() const {
    return !m_hThread || ::WaitForSingleObject(m_hThread.Get(), 0) != WAIT_TIMEOUT;
}

bool ScanWorker::WaitForEnd(DWORD timeoutMs) const {
    if (!m_hThread) return true;
    HANDLE thread = m_hThread.Get();
    const ULONGLONG deadline = timeoutMs == INFINITE ? 0 : ::GetTickCount64() + timeoutMs;
    for (;;) {
        DWORD wait = INFINITE;
        if (timeoutMs != INFINITE) {
            const ULONGLONG now = ::GetTickCount64();
            wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        }
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &thread, FALSE, wait, QS_SENDMESSAGE);
        if (woken == WAIT_TIMEOUT) return false;
        if (woken != WAIT_OBJECT_0 + 1) return true;  // ended (or the wait failed)
        // Peeking carries out the messages sent to this thread; nothing posted is removed.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

DWORD WINAPI ScanWorker::LoadFolderInfoThread(LPVOID parameter) {
    return static_cast<ScanWorker*>(parameter)->Run();
}

DWORD ScanWorker::Run() {
    ScanLock lock;
    // Another scan holds the lock (in this program or another of the suite): give up
    // without a trace on screen. Only the workers this one replaced are waited for: they
    // were asked to stop and let go of the lock as they end.
    if (!lock.Acquire()) {
        if (m_superseded.empty() || !WaitForSuperseded() || !lock.Acquire()) return 0;
    }
    if (IsStopRequested()) return 0;
    Report(ScanEvent::Started);
    // The subfolders are opened by name below the folder's own handle; where it cannot be
    // opened, each by its full path.
    m_parent.Open(m_folderPath);

    // Each subfolder is walked once: the pie grows slice by slice as they are measured, and
    // each row takes the size of its slice, so a slice and its row always agree. (The window
    // shows the rows when the scan ends.)
    std::vector<ULONGLONG> sizes(m_folders.size(), 0);
    if (m_nThreads >= 2 && m_folders.size() >= 2) {
        if (!MeasureOnTwoThreads(sizes)) return 0;
    } else {
        for (size_t i = 0; i < m_folders.size(); ++i) {
            if (!Measure(i, sizes[i], m_control, m_nMeasuring)) return 0;
            Report(ScanEvent::Slice, i, sizes[i]);
            Report(ScanEvent::Row, i, sizes[i]);
        }
    }
    // The lock goes before the window hears of the end, so that a folder opened as soon as
    // the tree is enabled again finds it free.
    lock.Release();
    if (!IsStopRequested()) Report(ScanEvent::Finished);
    return 1;
}

bool ScanWorker::Measure(size_t index, ULONGLONG& bytes, FolderWalkControl& control, size_t& measuring) {
    if (IsStopRequested()) return false;
    measuring = index;
    const std::wstring& path = m_folders[index];
    std::wstring_view name;
    if (path.size() > m_folderPath.size() + 1 && path.starts_with(m_folderPath) && path[m_folderPath.size()] == L'\\')
        name = std::wstring_view(path).substr(m_folderPath.size() + 1);
    bytes = MeasureSubfolderSize(m_parent.Handle(), name, path.c_str(), &control);
    return !IsStopRequested();
}

// Both threads take the next subfolder not yet taken; this one also reports each slice as
// soon as all those before it are measured, so the pie still grows in tree order.
bool ScanWorker::MeasureOnTwoThreads(std::vector<ULONGLONG>& sizes) {
    const size_t count = m_folders.size();
    std::mutex mutex;
    std::condition_variable measured;
    size_t nextToTake = 0;
    std::vector<char> done(count, 0);
    std::thread helper([&] {
        for (;;) {
            size_t index = 0;
            {
                std::lock_guard<std::mutex> guard(mutex);
                if (nextToTake >= count) break;
                index = nextToTake++;
            }
            ULONGLONG bytes = 0;
            const bool bWhole = Measure(index, bytes, m_helperControl, m_nHelperMeasuring);
            {
                std::lock_guard<std::mutex> guard(mutex);
                sizes[index] = bytes;
                done[index] = 1;
            }
            measured.notify_all();
            if (!bWhole) break;
        }
    });
    size_t nextToReport = 0;
    bool bStopped = false;
    while (nextToReport < count && !bStopped) {
        std::vector<size_t> ready;
        size_t index = count;
        {
            std::unique_lock<std::mutex> guard(mutex);
            while (nextToReport < count && done[nextToReport]) ready.push_back(nextToReport++);
            if (ready.empty()) {
                if (nextToTake < count) index = nextToTake++;
                else measured.wait_for(guard, std::chrono::milliseconds(50));
            }
        }
        for (size_t i : ready) {
            Report(ScanEvent::Slice, i, sizes[i]);
            Report(ScanEvent::Row, i, sizes[i]);
        }
        if (index < count) {
            ULONGLONG bytes = 0;
            bStopped = !Measure(index, bytes, m_control, m_nMeasuring);
            std::lock_guard<std::mutex> guard(mutex);
            sizes[index] = bytes;
            done[index] = 1;
        }
        bStopped = bStopped || IsStopRequested();
    }
    helper.join();
    return !bStopped && !IsStopRequested();
}

void ScanWorker::OnEnterDirectory(const wchar_t* folderPath, size_t measuring) {
    const std::wstring_view path = folderPath;
    const std::wstring& measured = m_folders[measuring];
    if (path.size() > measured.size() + 1 && path.starts_with(measured) &&
        path[measured.size()] == L'\\' && path.find(L'\\', measured.size() + 1) == std::wstring_view::npos) {
        // Steps in a row make one report, so a folder of many subfolders does not flood the
        // queue.
        std::lock_guard<std::mutex> guard(m_reportMutex);
        if (!m_reports.empty() && m_reports.back().event == ScanEvent::Progress) ++m_reports.back().index;
        else m_reports.push_back({ScanEvent::Progress, 1, 0});
        WakeWindow();
    }
    if (m_enterDirectoryHook) m_enterDirectoryHook(folderPath, m_stopEvent.Get());
}

void ScanWorker::Report(ScanEvent event, size_t index, ULONGLONG bytes) {
    if (IsStopRequested()) return;
    std::lock_guard<std::mutex> guard(m_reportMutex);
    m_reports.push_back({event, index, bytes});
    // The end is told at once, not at the window's next collecting round.
    if (event == ScanEvent::Finished)
        m_bWakePosted = ::PostMessageW(m_hWindow, WM_SCAN_REPORT, 0, reinterpret_cast<LPARAM>(this)) || m_bWakePosted;
    else
        WakeWindow();
}

// Called with the report lock held.
void ScanWorker::WakeWindow() {
    if (!m_bWakePosted)
        m_bWakePosted = ::PostMessageW(m_hWindow, WM_SCAN_REPORT, 0, reinterpret_cast<LPARAM>(this)) != FALSE;
}

std::vector<ScanReport> ScanWorker::TakeReports(size_t limit, bool& bMoreWaiting) {
    std::lock_guard<std::mutex> guard(m_reportMutex);
    std::vector<ScanReport> taken;
    const size_t count = std::min(limit, m_reports.size());
    taken.insert(taken.end(), m_reports.begin(), m_reports.begin() + static_cast<std::ptrdiff_t>(count));
    m_reports.erase(m_reports.begin(), m_reports.begin() + static_cast<std::ptrdiff_t>(count));
    bMoreWaiting = !m_reports.empty();
    return taken;
}

bool ScanWorker::HasWaitingReports() const {
    std::lock_guard<std::mutex> guard(m_reportMutex);
    return !m_reports.empty();
}

bool ScanWorker::ReleaseWake() {
    std::lock_guard<std::mutex> guard(m_reportMutex);
    if (!m_reports.empty()) return false;
    m_bWakePosted = false;
    return true;
}

}  // namespace dirvista
