#pragma once
// The worker that measures the subfolders of an opened folder ("Load Folder Information").
//
// The worker thread only measures. What it finds is queued as reports for the window that
// started it, in scan order (started, then per subfolder its slice and its row,
// finished), and the window's own thread takes them (TakeReports) when woken by a posted
// WM_SCAN_REPORT and changes the pie, the list and the row icons itself. So no window
// object or model the window paints is touched from the worker thread, and the worker never
// waits for the window to paint.
//
// A wake-up stays in force until the window says it has gone quiet (ReleaseWake): while
// reports keep coming, the window collects them at its own pace instead of being woken for
// each one, and the first report after a quiet spell wakes it at once.
//
// The progress bar steps once per direct subfolder of each measured folder (as the walk
// enters it). The worker does not step the bar itself (a SendMessage would make the walk
// wait for every repaint of the pie): the steps are reports too.
//
// Stopping is cooperative: RequestStop makes the size walk stop before its next directory
// or batch of entries, and the worker then reports nothing more. WaitForEnd still handles
// messages sent to the waiting thread, so that it can never lock up with a worker that
// talks to a window of that thread.
#include "dirvista/folders/DirectoryReader.h"
#include "dirvista/folders/FolderWalkControl.h"
#include "framework/Handles.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace dirvista {

class ScanWorker;

// Posted to the window when reports are waiting; lParam is the ScanWorker.
inline constexpr UINT WM_SCAN_REPORT = WM_APP + 0x133;

enum class ScanEvent {
    Started,   // the scan lock is taken: the window clears its last scan and disables input
    Progress,  // the progress bar has `index` steps to take
    Slice,     // first pass: subfolder `index` measured `bytes`
    Row,       // right after its slice: the row of subfolder `index`, with the same `bytes`
    Finished,  // all measured and the lock released (not sent after a stop)
};

struct ScanReport {
    ScanEvent event;
    size_t index;
    ULONGLONG bytes;
};

class ScanWorker {
public:
    // Called on the worker thread before each directory the walk opens, with that folder's
    // path and an event that is set once a stop is requested. Tests block here to hold a
    // scan at a known point; they must return once the event is set.
    using EnterDirectoryHook = std::function<void(const wchar_t* folderPath, HANDLE stopRequested)>;

    // `folders` are the paths of the subfolders of `folderPath` to measure, in the order of
    // their rows. Reports go to `window`.
    ScanWorker(HWND window, std::wstring folderPath, std::vector<std::wstring> folders);
    // Asks the thread to stop and waits for it (see WaitForEnd).
    ~ScanWorker();
    ScanWorker(const ScanWorker&) = delete;
    ScanWorker& operator=(const ScanWorker&) = delete;

    // A worker this one replaces: asked to stop, it may still hold the scan lock for a
    // moment. Where the lock is taken, this worker waits for those threads to end and tries
    // again, instead of giving up. Call before Start.
    void Supersede(ScanWorker& earlier);
    // Starts the thread; false when it cannot be created.
    bool Start();
    void RequestStop();
    bool IsStopRequested() const { return m_control.IsStopRequested(); }
    // True once the thread has returned (or never started).
    bool HasEnded() const;
    // Waits for the thread, handling messages that other threads send to this one meanwhile;
    // at most `timeoutMs`. True when the thread has ended.
    bool WaitForEnd(DWORD timeoutMs = INFINITE) const;

    // Removes and returns the waiting reports, oldest first, at most `limit` of them;
    // `bMoreWaiting` tells whether some are left.
    std::vector<ScanReport> TakeReports(size_t limit, bool& bMoreWaiting);
    // True while reports wait to be taken.
    bool HasWaitingReports() const;
    // When no report is waiting, lets the next one post a new wake-up and returns true;
    // otherwise returns false and the window must keep collecting.
    bool ReleaseWake();

    // The folder whose subfolders are measured, as the tree names it.
    const std::wstring& FolderPath() const { return m_folderPath; }
    const std::vector<std::wstring>& Folders() const { return m_folders; }

    // How many subfolders workers made from now on measure at a time, each on a thread of
    // its own (1 or 2); the reports still come in tree order.
    static void SetMeasuringThreads(int threads);

    // Installs the hook given to the walks of workers made from now on; returns the old one.
    static EnterDirectoryHook ReplaceEnterDirectoryHook(EnterDirectoryHook hook);

private:
    static DWORD WINAPI LoadFolderInfoThread(LPVOID parameter);
    DWORD Run();
    // Measures one folder with the walk control of the measuring thread; false when a stop
    // was requested (the size is then partial).
    bool Measure(size_t index, ULONGLONG& bytes, FolderWalkControl& control, size_t& measuring);
    // Measures the subfolders on two threads and reports their slices in tree order; false
    // when a stop was requested.
    bool MeasureOnTwoThreads(std::vector<ULONGLONG>& sizes);
    void Report(ScanEvent event, size_t index = 0, ULONGLONG bytes = 0);
    // Called before the walk opens each directory; counts a step for each direct subfolder
    // of the folder being measured.
    void OnEnterDirectory(const wchar_t* folderPath, size_t measuring);
    void WakeWindow();

    // Waits for the superseded workers to end; false when this one is asked to stop first.
    bool WaitForSuperseded() const;

    HWND m_hWindow;
    std::wstring m_folderPath;
    std::vector<fw::KernelHandle> m_superseded;
    std::vector<std::wstring> m_folders;
    FolderWalkControl m_control;
    FolderWalkControl m_helperControl;  // the second measuring thread's, when there is one
    int m_nThreads = 1;
    EnterDirectoryHook m_enterDirectoryHook;
    size_t m_nMeasuring = 0;        // the folder being measured (worker thread only)
    size_t m_nHelperMeasuring = 0;  // the one the second thread measures (that thread only)
    DirectoryReader m_parent;  // the folder whose subfolders are measured (worker thread only)
    fw::KernelHandle m_stopEvent;
    fw::KernelHandle m_hThread;
    mutable std::mutex m_reportMutex;
    std::deque<ScanReport> m_reports;
    bool m_bWakePosted = false;
};

}  // namespace dirvista
