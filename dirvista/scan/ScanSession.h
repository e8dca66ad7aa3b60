#pragma once
// The scans of one window, on that window's own thread: starts the workers, takes their
// reports when woken (WM_SCAN_REPORT) and passes them to the ScanView, and paces the pie,
// the new rows and the progress bar with the window's timers.
//
// Every worker started is kept until it is known to have ended; at most one of them is
// followed (the one that reported Started last and has not finished). Reports of the
// others are taken and dropped: they are giving up. Once the session is closed nothing
// more reaches the view.
#include "dirvista/scan/ScanView.h"
#include "dirvista/scan/ScanWorker.h"
#include "dirvista/scan/UpdatePacer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace dirvista {

class ScanSession {
public:
    explicit ScanSession(ScanView& view) : m_view(view) {}
    // Closes and waits for every worker to end.
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    // The window the workers wake and whose timers pace the updates. Its procedure hands
    // WM_SCAN_REPORT to OnScanReport and WM_TIMER to OnTimer.
    void Attach(HWND window) { m_hWindow = window; }

    // Starts a worker that measures `folders`, the subfolders of `folderPath` in the order
    // of their rows. It runs even while another scan runs, and then finds the scan lock
    // taken and gives up. False when closed or the thread could not be started.
    bool Start(std::wstring folderPath, std::vector<std::wstring> folders);

    // WM_SCAN_REPORT with `lp` as it came.
    void OnScanReport(LPARAM lp);
    // WM_TIMER: false when `id` is none of the session's timers.
    bool OnTimer(UINT_PTR id);

    // Repaints the pie at once and notes how long it took.
    void RepaintPie();

    // Asks every worker to stop, forgets the followed scan and drops whatever is still
    // reported; no scan starts any more.
    void Close();
    // Closes, then waits for the workers at most `waitMs` in all. A walk stuck inside one
    // system call (a dead network share, a hung device) does not see the stop request: such
    // a worker is left to the end of the process, with its object, rather than keeping the
    // program (and its single-instance mutex) alive without limit.
    void Shutdown(DWORD waitMs);

    bool IsClosed() const { return m_bClosed; }
    // True while a scan is followed, a worker has not ended (also one giving up), or a
    // worker that has ended still has reports to show: a small folder can be measured before
    // the window takes the first report.
    bool IsScanning() const { return m_pActive || PendingCount() > 0 || HasReportsToShow(); }
    // How many started workers have not yet ended.
    size_t PendingCount() const;
    // Reports of a worker not asked to stop wait to be taken (none once closed).
    bool HasReportsToShow() const;

private:
    // Takes the waiting reports of a worker; true when there were any.
    bool TakeReports(ScanWorker& worker);
    void CollectReports();
    void OnStarted(ScanWorker& worker);
    void OnFinished();
    // Repaints the pie at once, unless the last repaint was so recent that painting would
    // take more than a fortieth of the time; then a timer repaints it a little later.
    void RepaintPieSoon();
    void ShowNewRows();
    // Steps the bar, at once unless it was drawn very recently; then a timer applies the
    // steps that came meanwhile together, with one drawing.
    void StepProgressSoon(size_t steps);
    void ApplyProgressSteps();
    void ForgetEndedWorkers();

    ScanView& m_view;
    HWND m_hWindow = nullptr;
    std::vector<std::unique_ptr<ScanWorker>> m_workers;
    ScanWorker* m_pActive = nullptr;
    bool m_bClosed = false;
    bool m_bCollecting = false;  // the collecting timer runs
    // The pie may spend at most a fortieth of the time repainting; the list shows new rows at
    // most every 100 ms and spends at most a twentieth of the time on it; the bar moves at
    // most every 100 ms (it redraws itself at once on every step, which costs more than the
    // walk costs the worker per subfolder).
    UpdatePacer m_piePacer{0x5031, std::chrono::milliseconds(0), 40};
    UpdatePacer m_progressPacer{0x5032, std::chrono::milliseconds(100), 1};
    UpdatePacer m_listPacer{0x5034, std::chrono::milliseconds(100), 20};
    // Steps of the bar received but not yet applied.
    size_t m_nPendingSteps = 0;
};

}  // namespace dirvista
